#!/usr/bin/env bash
# Measures the real game at play in a virtual display: launch to first frame, frames a
# second, CPU over all its threads for each frame, and resident memory, while the hero
# runs through level 1. Prints one line of figures.
#
#     scripts/measure-play.sh [BINARY] [SECONDS]
set -euo pipefail
bin="${1:-build/release/brick-motion}"
seconds="${2:-10}"
data=$(mktemp -d)
display=":$((150 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

BM_LOG=info BM_DATA_DIR="$data" SDL_AUDIODRIVER=dummy "$bin" >"$data/game.log" 2>&1 &
game=$!
window=""
for _ in $(seq 40); do
  window=$(xdotool search --name "Brick Motion" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.25
done
[ -n "$window" ] || { echo "no window"; exit 1; }
sleep 6.5  # the splash
xdotool mousemove --window "$window" 640 506 click 1
sleep 2
xdotool keydown --window "$window" Right
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$game/stat"; }
c0=$(cpu)
t0=$(date +%s.%N)
for ((i = 0; i < seconds; i++)); do
  xdotool key --window "$window" space
  sleep 1
done
c1=$(cpu)
t1=$(date +%s.%N)
xdotool keyup --window "$window" Right
rss=$(awk '/VmRSS/ {print $2}' "/proc/$game/status")
first=$(grep -o 'first frame [0-9]* ms after the process started' "$data/game.log" | head -1 || true)
fps=$(grep -o 'frames: [0-9.]* a second' "$data/game.log" | tail -3 | awk '{s += $2; n++} END {if (n) printf "%.1f", s / n}')
awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$ticks" -v fps="$fps" -v rss="$rss" -v first="$first" 'BEGIN {
  cpu = (c1 - c0) / hz / (t1 - t0)
  printf "%s; %s frames a second; CPU %.0f%% of a core; %.1f ms of CPU a frame; %d MB resident\n",
    first, fps, 100 * cpu, (fps > 0 ? 1000 * cpu / fps : 0), rss / 1024 }'
