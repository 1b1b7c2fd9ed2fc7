#!/usr/bin/env bash
# A real window of another shape than the game's (16:10, under Xvfb) played with xdotool's mouse: the
# player keeps the game's 3:4 picture between bars; a click on the splash's play button where the
# letterbox shows it goes on to home, clicks on the bars do not; a drag that starts on a bar over a tool
# that reaches past the picture's edge does not pick it up, the same drag from inside the picture does;
# with --stretch the button is where the stretched picture shows it.
#   letterbox_test.sh PAVRELO_EXE
set -euo pipefail
exe=$(realpath "${1:?usage: letterbox_test.sh PAVRELO_EXE}")
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
start_display 1700x1100

win=
start() {  # NAME PLAYER OPTIONS...: a 1600x1000 window with a trace NAME.jsonl
  local name=$1; shift
  "$exe" --window 1600x1000 "$@" --trace "$name.jsonl" --data-dir "$name-data" >"$work/window.log" 2>&1 &
  game=$!
  win=$(timeout 120 xdotool search --sync --onlyvisible --pid "$game" | head -n 1) || fail "$name: the window did not show"
  xdotool windowmove "$win" 0 0
  wait_for '"msg":"first frame shown"' "$name.jsonl" || fail "$name: no first frame"
}
stop() {  # as closing the window does
  kill -TERM "$game"
  local status=0
  wait "$game" || status=$?
  game=
  [ "$status" -eq 0 ] || fail "the windowed player exited with $status"
}
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep 1; }
drag() {  # x1 y1 x2 y2: pressed, moved in ten steps, released
  xdotool mousemove --window "$win" "$1" "$2" mousedown 1
  for i in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --window "$win" $(($1 + ($3 - $1) * i / 10)) $(($2 + ($4 - $2) * i / 10))
    sleep 0.05
  done
  xdotool mouseup 1
  sleep 1
}
# wait_for TEXT FILE: true once FILE holds TEXT, false after 30 s (a loaded machine draws slowly).
wait_for() {
  for _ in $(seq 300); do grep -qF "$1" "$2" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}
home_shown() { grep -q '"ev":"scene","name":"HelloWorld"' "$1"; }
sprays() { grep -c '"ev":"effect","file":"Water_Shower.m4a"' "$1" || true; }

# Letterboxed, the design lies on columns 425..1174 at 1000/1024 of its size: the play button (design
# (398, 236)) at (814, 770). The bars beside it, right up to the picture's edges, reach nothing.
start letterbox
for x in 200 1400 420 1180; do
  click "$x" 770
  ! home_shown letterbox.jsonl || fail "letterboxed: the click on the bar at ($x, 770) went on to home"
done
click 814 770
wait_for '"name":"HelloWorld"' letterbox.jsonl || fail "letterboxed: the click on the play button did not go on to home"
stop
[ "$(grep -c '"ev":"music"' letterbox.jsonl)" -eq 1 ] || fail "letterboxed: the title music did not start once"

# The dentist's water shower rests at the left edge and its touch area (design (-48..112, 312..462))
# reaches past the picture: at design (-20, 387) it lies under the bar at (405, 622). Picked up, the
# shower sounds as it moves.
start dentist --scene Dentist_View
drag 405 622 620 560
[ "$(sprays dentist.jsonl)" -eq 0 ] || fail "a drag that began on the bar picked up the water shower"
drag 456 622 620 560
wait_for '"file":"Water_Shower.m4a"' dentist.jsonl || fail "the drag from the shower's touch area inside the picture did not pick it up"
stop
# The shower sounds once a touch: a second sound would be the bar's drag, come late.
[ "$(sprays dentist.jsonl)" -eq 1 ] || fail "the water shower sounded $(sprays dentist.jsonl) times for one drag"

# Stretched, the picture fills the window: the button lies at (829, 770).
start stretch --stretch
click 829 770
wait_for '"name":"HelloWorld"' stretch.jsonl || fail "stretched: the click on the stretched play button did not go on to home"
stop
echo "clicks and a drag that began on the bars reached nothing; the play button and the shower worked letterboxed, the button stretched"
