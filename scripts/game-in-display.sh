# Sourced by the scripts that play the real game in a virtual display: starts Xvfb at
# 1280x720, then the game with its own data folder, and waits for its window.
#
#     source scripts/game-in-display.sh
#     start_display                       # sets DISPLAY; stopped on exit
#     start_game BINARY [ENV=VALUE...]    # sets $game, $window; logs to $data/game.log
#
# A caller may define fail() before sourcing; the default prints and exits.
data=$(mktemp -d)
game=""
xvfb=""
window=""
type fail >/dev/null 2>&1 || fail() {
  echo "FAILED: $*" >&2
  exit 1
}
stop_all() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$data"
}
trap stop_all EXIT

start_display() {
  # Xvfb picks a display number no other server holds and writes it to the file.
  local number="$data/display"
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$number" ] && break; sleep 0.1; done
  [ -s "$number" ] || fail "the virtual display did not start"
  export DISPLAY=":$(head -1 "$number")"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 || fail "the virtual display $DISPLAY did not start"
}

start_game() {
  local bin="$1"
  shift
  env BM_DATA_DIR="$data" SDL_AUDIODRIVER=dummy "$@" "$bin" >"$data/game.log" 2>&1 &
  game=$!
  for _ in $(seq 40); do
    window=$(xdotool search --name "Brick Motion" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    kill -0 "$game" 2>/dev/null || fail "the game exited before it opened a window"
    sleep 0.25
  done
  [ -n "$window" ] || fail "no window named \"Brick Motion\" within 10 s"
}
