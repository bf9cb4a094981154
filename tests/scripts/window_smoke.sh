#!/usr/bin/env bash
# Real-window smoke test: start the program on a virtual X server, type keys
# and click with xdotool, and check that the keys arrived with their codes
# and that the window shows the same picture as a headless run of the same
# keys. Skipped (status 77, with a notice) only where no X server can be
# started.
set -u
rama="$(realpath "$1")"
work="$(mktemp -d)"
xvfb_pid=""
rama_pid=""
cleanup() {
  [ -n "$rama_pid" ] && kill "$rama_pid" 2>/dev/null && wait "$rama_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
skip() { echo "SKIPPED: window smoke test: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }

command -v Xvfb > /dev/null || skip "Xvfb is not installed (scripts/setup.sh installs it)"
for tool in xdotool import compare setxkbmap; do
  command -v "$tool" > /dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done

# Our own X server on a free display number. No key repeats: a key held
# while the machine is busy must not type twice.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -ardelay 60000 -arinterval 60000 \
  3> display.txt 2> xvfb.log &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s display.txt ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[ -s display.txt ] || skip "no X server could be started: $(tail -1 xvfb.log)"
export DISPLAY=":$(head -1 display.txt)"
echo "X server on $DISPLAY"
# A Russian layout beside the US one, so that Ж has a key of its own: typed
# with a temporary keycode, it would be lost by a program still busy with the
# previous key when the mapping is already gone. The key is held for a moment
# (well under the repeat delay) so that a busy program still sees it.
setxkbmap -layout us,ru 2>/dev/null || true

W=320; H=240
# The reference: the same keys through the headless backend.
printf '{Snap start}aЖ{Left}{Move 5 5}{WheelUp}{RClick 5 5}{Click 5 5}' > smoke.keys
"$rama" --headless --size ${W}x${H} --keys smoke.keys --snapshot end.png > /dev/null 2>&1 ||
  fail "headless reference run failed"

RAMA_KEY_LOG="$work/keys.log" "$rama" --size ${W}x${H} > rama.log 2>&1 &
rama_pid=$!
wid=""
for _ in $(seq 100); do
  wid="$(xdotool search --onlyvisible --pid "$rama_pid" 2>>xdotool.log | head -1)"
  [ -n "$wid" ] && break
  kill -0 "$rama_pid" 2>/dev/null || fail "the program ended at once: $(cat rama.log)"
  sleep 0.1
done
[ -n "$wid" ] || fail "no window appeared: $(cat rama.log xdotool.log)"
title="$(xdotool getwindowname "$wid")"
[ "$title" = 'САПР "Заверта"' ] || fail "window title is '$title'"
echo "window $wid: $title"

# Waits until the window shows the picture of the reference file.
same_picture() {  # reference png
  local diff
  for _ in $(seq 60); do
    if import -window "$wid" shot.png 2>/dev/null; then
      diff="$(compare -metric AE shot.png "$1" null: 2>&1)"
      [ "$diff" = 0 ] && return 0
    fi
    sleep 0.25
  done
  echo "pixels differing from $1: $diff"
  cp shot.png "/tmp/rama_smoke_$(basename "$1")" 2>/dev/null
  return 1
}
same_picture start.png || fail "the start picture differs from the headless run"
echo "ok: start picture"

# Waits until the program has read n codes.
codes_read() {
  for _ in $(seq 80); do
    [ "$(wc -l < keys.log 2>/dev/null || echo 0)" -ge "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
xdotool windowfocus "$wid" 2>/dev/null
xdotool mousemove --window "$wid" 100 100
xdotool type 'a'; codes_read 1
xdotool keydown shift+Cyrillic_zhe; sleep 0.3; xdotool keyup shift+Cyrillic_zhe; codes_read 2
xdotool key Left; codes_read 4
xdotool mousemove --window "$wid" 5 5; sleep 0.2
xdotool click 4; codes_read 6
xdotool click 3; codes_read 7
xdotool click 1; codes_read 8
want="97 198 0 75 0 173 13 32"
got="$(tr '\n' ' ' < keys.log | sed 's/ $//')"
[ "$got" = "$want" ] || fail "key codes read: '$got', expected '$want'"
echo "ok: key codes $got"
kill -0 "$rama_pid" 2>/dev/null || fail "the program ended early: $(cat rama.log)"
same_picture end.png || fail "the picture after the keys differs from the headless run"
echo "ok: picture after the keys"

# The rest of the key table; Ctrl-Shift-Left has no entry and adds nothing.
n=8
for k in ctrl+Left shift+Up ctrl+shift+Left Prior Home ctrl+End Delete BackSpace Tab Return; do
  xdotool key "$k"
  [ "$k" = ctrl+shift+Left ] && { sleep 0.3; continue; }
  case "$k" in BackSpace|Tab|Return) n=$((n + 1)) ;; *) n=$((n + 2)) ;; esac
  codes_read "$n"
done
sleep 0.3
want="$want 0 115 0 152 0 73 0 71 0 117 0 83 8 9 13"
got="$(tr '\n' ' ' < keys.log | sed 's/ $//')"
[ "$got" = "$want" ] || fail "key codes read: '$got', expected '$want'"
echo "ok: key table codes"
