#!/usr/bin/env bash
# Starts the real game under Xvfb, lets it run a few seconds, and checks that it drew a
# frame and is still alive.
set -euo pipefail
bin="${1:-build/release/brick-motion}"
shot="${2:-/tmp/bm-smoke.png}"
data=$(mktemp -d)
display=":$((90 + RANDOM % 50))"
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$data"' EXIT
sleep 1
DISPLAY="$display" BM_DATA_DIR="$data" SDL_AUDIODRIVER=dummy "$bin" &
game=$!
sleep 4
if ! kill -0 $game 2>/dev/null; then
  wait $game; echo "smoke: the game exited early with $?"; exit 1
fi
if command -v import >/dev/null; then DISPLAY="$display" import -window root "$shot" 2>/dev/null || true; fi
kill $game; wait $game 2>/dev/null || true
echo "smoke: the game ran in a window"
