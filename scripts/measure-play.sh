#!/usr/bin/env bash
# Measures the real game at play in a virtual display: launch to first frame, frames a
# second, CPU over all its threads for each frame, and resident memory, while the hero
# runs through level 1. Prints one line of figures.
#
#     scripts/measure-play.sh [BINARY] [SECONDS]
set -euo pipefail
bin="${1:-build/release/brick-motion}"
seconds="${2:-16}"
source "$(dirname "$0")/game-in-display.sh"
start_display
start_game "$bin" BM_LOG=info ${EXTRA_ENV:-}
sleep 6.5  # the splash
xdotool mousemove --window "$window" 640 506 click 1
sleep 1.5
xdotool mousemove --window "$window" 640 484 click 1  # an interstitial's Close, if one came
sleep 1
xdotool keydown --window "$window" Right
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$game/stat"; }
c0=$(cpu)
t0=$(date +%s.%N)
# The game reports its frame rate every few seconds: the reports that began in play count.
before=$(grep -c 'frames: ' "$data/game.log" || true)
for ((i = 0; i < seconds; i++)); do
  xdotool key --window "$window" space
  sleep 1
done
c1=$(cpu)
t1=$(date +%s.%N)
xdotool keyup --window "$window" Right
rss=$(awk '/VmRSS/ {print $2}' "/proc/$game/status")
first=$(grep -o 'first frame [0-9]* ms after the process started' "$data/game.log" | head -1 || true)
fps=$(grep -o 'frames: [0-9.]* a second' "$data/game.log" | tail -n +$((before + 2)) |
  awk '{s += $2; n++} END {if (n) printf "%.1f", s / n}')
awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$ticks" -v fps="$fps" -v rss="$rss" -v first="$first" 'BEGIN {
  cpu = (c1 - c0) / hz / (t1 - t0)
  printf "%s; %s frames a second; CPU %.0f%% of a core; %.1f ms of CPU a frame; %d MB resident\n",
    first, fps, 100 * cpu, (fps > 0 ? 1000 * cpu / fps : 0), rss / 1024 }'
