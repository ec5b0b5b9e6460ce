#!/bin/sh
# Runs one test program on an X server of its own (Xvfb) with a window manager (openbox), as a
# desktop runs the program: the frames, the mapping and the focus are the window manager's.
# Exit 77 (the test is skipped) when Xvfb or openbox is not installed.
command -v Xvfb >/dev/null 2>&1 && command -v openbox >/dev/null 2>&1 \
  || { echo "Xvfb or openbox is not installed: skipped"; exit 77; }
work=$(mktemp -d) || exit 1
xvfb= wm=
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
DISPLAY=:$(cat "$work/display")
export DISPLAY
QT_QPA_PLATFORM=xcb
export QT_QPA_PLATFORM
openbox --sm-disable --startup "touch $work/managing" >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 100); do [ -e "$work/managing" ] && break; sleep 0.1; done
[ -e "$work/managing" ] || { echo "openbox did not start:"; cat "$work/openbox.log"; exit 1; }
"$@"
