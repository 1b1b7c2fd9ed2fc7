#!/usr/bin/env bash
# Records a play in a real window driven by real mouse clicks and drags (Xvfb and xdotool, as a person's
# mouse would) through the splash, home, a patient and a room, then replays the recording headless: both
# runs' traces must agree on every scene, sound, host call and store write, frame for frame.
#   record_test.sh PAVRELO_EXE
set -euo pipefail
exe=$(realpath "${1:?usage: record_test.sh PAVRELO_EXE}")
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
start_display 800x1080

"$exe" --record play.txt --trace window.jsonl --data-dir window-data >"$work/window.log" 2>&1 &
game=$!
win=$(timeout 120 xdotool search --sync --onlyvisible --pid "$game" | head -n 1) || fail "the window did not show"
xdotool windowmove "$win" 0 0
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
drag() {  # x1 y1 x2 y2: pressed, moved in ten steps, released
  xdotool mousemove --window "$win" "$1" "$2" mousedown 1
  for i in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --window "$win" $(($1 + ($3 - $1) * i / 10)) $(($2 + ($4 - $2) * i / 10))
    sleep 0.05
  done
  xdotool mouseup 1
}
sleep 2;   click 398 788   # the splash's play picture
sleep 1.5; click 378 509   # home: play
sleep 3.5; click 200 724   # patient selection: the Girl, once she has landed
sleep 4.5; click 384 474   # room selection: the room's picture, once it has dropped in
sleep 3;   drag 384 900 384 420; sleep 0.5; drag 150 880 420 500; sleep 0.5; click 384 512
sleep 1.5; xdotool key --window "$win" Escape   # the back key: back to patient selection
sleep 1.5
# SDL turns the signal into a quit, as closing the window does: the recording is finished.
kill -TERM "$game"
status=0; wait "$game" || status=$?
game=
[ "$status" -eq 0 ] || fail "the windowed player exited with $status"

grep -q "^down " play.txt && grep -q "^move " play.txt && grep -q "^back$" play.txt ||
  fail "the recording lacks the clicks, drags or back key: $(cat play.txt)"
seed=$(sed -n 's/^# Replay it with: pavrelo --headless --seed \([0-9]*\) .*/\1/p' play.txt)
[ -n "$seed" ] || fail "the recording names no seed"
"$exe" --headless --seed "$seed" --script play.txt --trace replay.jsonl --data-dir replay-data >replay.log 2>&1 ||
  { cat replay.log; fail "the replay failed"; }

# What the game did: scenes, sounds, host calls and store writes, with their frames.
what() { grep -E '"ev":"(scene|music|stop_music|music_volume|effects_volume|effect|stop_effect|stop_all_effects|host|store)"' "$1"; }
what window.jsonl >window.what
what replay.jsonl >replay.what
for scene in HelloWorld Character_Selection Story_View; do
  grep -q "\"ev\":\"scene\",\"name\":\"$scene\"" window.what || fail "the window never reached $scene"
done
grep -qE '"ev":"scene","name":"(Stomuch_View|Hospital_View|Dentist_View)"' window.what || fail "the window reached no room"
if ! diff window.what replay.what >diff.txt; then
  head -n 20 diff.txt >&2
  fail "the replay's trace differs from the window's"
fi
echo "recorded $(grep -c . play.txt) lines over $(tail -n 1 play.txt); the replay agrees on $(wc -l <window.what) events"
