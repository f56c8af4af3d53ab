#!/usr/bin/env bash
# Every map opens in the map editor: its command-line rasteriser draws each one, terrain
# and objects, with the game's own pictures. A map it cannot read, or a picture it cannot
# find, fails here.
set -euo pipefail
cd "$(dirname "$0")/../assets/Level"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$out"
n=0
for map in Level\ *.tmx; do
  log=$(tmxrasterizer --scale 0.25 "$map" "$out/map.png" 2>&1) || { echo "$map: $log"; exit 1; }
  if grep -qiE 'error|could not|failed|unable' <<<"$log"; then echo "$map: $log"; exit 1; fi
  [ -s "$out/map.png" ] || { echo "$map: nothing drawn"; exit 1; }
  n=$((n + 1))
done
echo "maps in the editor: $n drawn"
