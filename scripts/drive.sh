#!/usr/bin/env bash
# Plays the real game in a virtual display with real mouse clicks and key presses, as a
# person would: the start-up splash gives way to the menu, Play on the menu starts level 1,
# the hero runs and jumps, the pause button opens the pause menu and its Home button leads
# back to the menu. Each step is checked
# on what the game shows (screenshots) and on what it records (its analytics file).
#
#     scripts/drive.sh [BINARY] [SHOTS_DIR]
#
# The points clicked are the buttons' centres in the 1280x720 layout (the tests lay the
# same screens out headless and tap the same points: tests/app/DriveLayoutTest.cpp).
set -euo pipefail
bin="${1:-build/release/brick-motion}"
shots="${2:-$(mktemp -d)}"
mkdir -p "$shots"
started=$SECONDS

# The menu's Play button, the HUD's pause button, the pause menu's Home button and the
# interstitial's Close button.
PLAY=(640 506)
CLOSE=(640 484)
PAUSE=(1186 113)
HOME=(506 566)

fail() {
  echo "drive: FAILED: $*" >&2
  echo "drive: screenshots in $shots; the game's log:" >&2
  tail -20 "$data/game.log" >&2 2>/dev/null || true
  exit 1
}

source "$(dirname "$0")/game-in-display.sh"
start_display
start_game "$bin" BM_LOG=info
geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$geometry" = "1280x720" ] || fail "the window is $geometry, not 1280x720: the clicks would miss"

shot() { import -window root "$shots/$1.png" || fail "no screenshot $1"; }
alive() { kill -0 "$game" 2>/dev/null || fail "the game exited during: $1"; }
click() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
}
# How far two screenshots differ, 0 (same) to 1.
differ() { compare -metric RMSE "$shots/$1.png" "$shots/$2.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/'; }
above() { awk -v a="$1" -v b="$2" 'BEGIN {exit !(a > b)}'; }
# The colour at a point is within 40 of r g b in each channel.
colour_near() {
  local c
  c=$(convert "$shots/$1.png" -format "%[pixel:p{$2,$3}]" info: | tr -dc '0-9,')
  awk -F, -v r="$4" -v g="$5" -v b="$6" -v c="$c" 'BEGIN {
    split(c, p, ","); d = 0
    for (i = 1; i <= 3; ++i) { v = p[i] - (i == 1 ? r : i == 2 ? g : b); if (v < 0) v = -v; if (v > d) d = v }
    exit !(d <= 40) }'
}
# The top of the hero's blue scarf on screen (pixels from the top), below the HUD.
scarf_top() {
  convert "$shots/$1.png" -crop 1280x480+0+160 +repage -fill black -fuzz 4% +opaque "srgb(48,148,214)" \
    -fill white -fuzz 4% -opaque "srgb(48,148,214)" -format '%@' info: | awk -F+ '{print $3 + 160}'
}
played() { grep -c '"service":"engine","name":"Level_001_play"' "$data/analytics.jsonl" 2>/dev/null || true; }

echo "drive: 0. the start-up splash covers the menu and takes its clicks"
sleep 2
alive "the splash"
# A virtual display leaves GL to the CPU: there the game draws its frames itself.
grep -q "drawing with the engine's own compositor" "$data/game.log" ||
  fail "under a virtual display the game does not draw with its own compositor"
shot 0-splash
click "${PLAY[@]}"
sleep 0.5
[ "$(played)" = "0" ] || fail "a click on the splash reached the menu's Play button"

echo "drive: 1. the menu"
sleep 4.5
alive "the menu"
shot 1-menu
colour_near 1-menu 580 530 108 200 62 || fail "the menu's green Play button is not at ${PLAY[*]} (1-menu.png)"
above "$(differ 0-splash 1-menu)" 0.1 || fail "the splash did not give way to the menu (0-splash.png, 1-menu.png)"
[ "$(played)" = "0" ] || fail "a level started before Play was clicked"

echo "drive: 2. click Play"
click "${PLAY[@]}"
for _ in $(seq 20); do [ "$(played)" != "0" ] && break; sleep 0.25; done
[ "$(played)" = "1" ] || fail "clicking Play did not start level 1 (no Level_001_play in analytics.jsonl)"
sleep 1
alive "level 1"
shot 2-level
above "$(differ 1-menu 2-level)" 0.1 || fail "the screen after Play still looks like the menu (2-level.png)"
# An interstitial may stand before the level: a player closes it by its Close button.
if colour_near 2-level 600 500 108 200 62; then  # the button's green, beside its label
  echo "drive: 2b. an advert before the level: Close"
  click "${CLOSE[@]}"
  sleep 0.8
  shot 2-level
fi
stand=$(scarf_top 2-level)
[ -n "$stand" ] && [ "$stand" -gt 160 ] || fail "the hero is not on screen in level 1 (2-level.png)"

echo "drive: 3. hold Right: the hero runs"
xdotool keydown Right
sleep 1
shot 3-run
above "$(differ 2-level 3-run)" 0.05 || fail "holding Right did not move the view (3-run.png)"

echo "drive: 4. Space: the hero jumps"
xdotool keydown space
sleep 0.3
shot 4-jump
xdotool keyup space
sleep 0.8
xdotool keyup Right
ground=$(scarf_top 3-run)
air=$(scarf_top 4-jump)
[ -n "$ground" ] && [ -n "$air" ] || fail "the hero is not on screen while running or jumping (3-run.png, 4-jump.png)"
[ $((ground - air)) -gt 60 ] ||
  fail "Space did not lift the hero: its scarf at y $ground running, $air after the jump (4-jump.png)"
alive "running and jumping"

echo "drive: 5. click pause: the pause menu"
click "${PAUSE[@]}"
sleep 1.2
shot 5-pause
colour_near 5-pause 450 545 255 165 58 || fail "the pause menu's orange Home button did not appear at ${HOME[*]} (5-pause.png)"

echo "drive: 6. click Home: back to the menu"
click "${HOME[@]}"
sleep 2
alive "going home"
shot 6-home
colour_near 6-home 580 530 108 200 62 || fail "the menu's Play button is not back after Home (6-home.png)"
above 0.08 "$(differ 1-menu 6-home)" || fail "the screen after Home differs from the menu (6-home.png against 1-menu.png)"
[ "$(played)" = "1" ] || fail "going home started another level"

echo "drive: the real game went splash, menu, level 1, run, jump, pause, home in $((SECONDS - started)) s (screenshots in $shots)"
