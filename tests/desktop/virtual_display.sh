# Sourced by the windowed tests: a work folder removed at exit with the game and the display, `fail`, and
# `start_display SCREEN` (an Xvfb of SCREEN pixels, e.g. 800x1080, exported as DISPLAY). The sourcing
# script sets `game` to its player's process id once it starts one.
work=$(mktemp -d)
xvfb= game=
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/window.log" ] && tail -n 20 "$work/window.log" >&2; exit 1; }
for tool in Xvfb xdotool; do command -v "$tool" >/dev/null || fail "$tool is not installed (tools/deps.sh installs it)"; done
cd "$work"

# Xvfb picks a free display and writes its number once it takes connections.
start_display() {
  Xvfb -displayfd 5 -screen 0 "$1x24" -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 600); do grep -q . "$work/display" 2>/dev/null && break; sleep 0.1; done
  local number
  number=$(head -n 1 "$work/display")
  [ -n "$number" ] || fail "Xvfb gave no display"
  export DISPLAY=:$number SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
}
