#!/usr/bin/env bash
# Real-window smoke test: start the program on a virtual X server, type keys
# and click with xdotool, and check that the keys arrived with their codes
# and that the window shows the same picture as a headless run of the same
# keys. Skipped (status 77, with a notice) only where no X server can be
# started.
#
# Every step waits for the event it depends on, never for a fixed time, so
# that a busy machine only makes the test slower: the X server's display
# number, the window being mapped and focused, each key being read by the
# program (RAMA_KEY_LOG has one line per code read) before the next one is
# typed, the keyboard layout being switched before a Cyrillic letter is
# typed, and the picture. Each wait gives up after $limit seconds.
set -u
rama="$(realpath "$1")"
work="$(mktemp -d)"
limit="${RAMA_SMOKE_LIMIT:-60}"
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
fail() {
  echo "FAILED: $*"
  for f in rama.log rama2.log xdotool.log xvfb.log; do
    [ -s "$f" ] && { echo "--- $f"; tail -20 "$f"; }
  done
  exit 1
}

command -v Xvfb > /dev/null || skip "Xvfb is not installed (scripts/setup.sh installs it)"
for tool in xdotool import compare setxkbmap timeout xprop xwininfo; do
  command -v "$tool" > /dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done

# Polls a condition (a shell command) until it holds; false after $limit s.
wait_for() {
  local end=$((SECONDS + limit))
  until eval "$1"; do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.05
  done
}

# Our own X server on a free display number. No key repeats: a key held
# while the machine is busy must not type twice. No reset when the last
# client leaves: a reset would drop the keyboard layout set below and refuse
# the connections made while it lasts.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset -ardelay 60000 -arinterval 60000 \
  3> display.txt 2> xvfb.log &
xvfb_pid=$!
wait_for '[ -s display.txt ] || ! kill -0 "$xvfb_pid" 2>/dev/null'
[ -s display.txt ] || skip "no X server could be started: $(tail -1 xvfb.log)"
export DISPLAY=":$(head -1 display.txt)"
echo "X server on $DISPLAY"

# Keyboard layouts. Every key is typed from the layout in force, so xdotool
# never binds a spare keycode for a moment (a program still busy with the
# previous key would find the binding gone and lose the key): Latin keys on
# the US layout, Ж on the Russian one. setxkbmap returns when the server has
# the new map; the program sees the change before any key typed after it.
layout() {  # us | ru
  setxkbmap -layout "$1" 2>>setxkbmap.log || fail "setxkbmap -layout $1 failed: $(cat setxkbmap.log)"
  setxkbmap -query | grep -q "^layout: *$1\$" || fail "the layout $1 was not applied: $(setxkbmap -query)"
}
layout us

W=320; H=240
# The reference: the same keys through the headless backend.
printf '{Snap start}aЖ{Left}{Move 5 5}{WheelUp}{RClick 5 5}{Click 5 5}' > smoke.keys
"$rama" --headless --size ${W}x${H} --keys smoke.keys --snapshot end.png > /dev/null 2>&1 ||
  fail "headless reference run failed"
# The same, then the window made larger while the program waits for a key.
printf '{Resize 400 300}' >> smoke.keys
"$rama" --headless --size ${W}x${H} --keys smoke.keys --snapshot resized.png > /dev/null 2>&1 ||
  fail "headless reference run failed"

: > keys.log
RAMA_KEY_LOG="$work/keys.log" "$rama" --size ${W}x${H} > rama.log 2>&1 &
rama_pid=$!
# Waits until the window is mapped.
wid="$(timeout "$limit" xdotool search --sync --onlyvisible --pid "$rama_pid" 2>>xdotool.log | head -1)"
[ -n "$wid" ] || fail "no window appeared: $(cat rama.log xdotool.log)"
kill -0 "$rama_pid" 2>/dev/null || fail "the program ended at once: $(cat rama.log)"
title="$(xdotool getwindowname "$wid")"
[ "$title" = 'САПР "Заверта"' ] || fail "window title is '$title'"
echo "window $wid: $title"
# The older WM_NAME property holds the title as X expects it (compound text
# for Cyrillic letters), not its UTF-8 bytes as Latin-1.
wm_name="$(LC_ALL=C.UTF-8 xprop -id "$wid" WM_NAME)"
[ "$wm_name" = 'WM_NAME(COMPOUND_TEXT) = "САПР "Заверта""' ] || fail "WM_NAME is $wm_name"
echo "ok: $wm_name"

# Waits until the window shows the picture of the reference file.
same_picture() {  # reference png
  local diff="no capture" end=$((SECONDS + limit))
  while :; do
    if import -window "$wid" shot.png 2>/dev/null; then
      diff="$(compare -metric AE shot.png "$1" null: 2>&1)"
      [ "$diff" = 0 ] && return 0
    fi
    [ "$SECONDS" -ge "$end" ] && break
    sleep 0.1
  done
  echo "pixels differing from $1: $diff"
  cp shot.png "/tmp/rama_smoke_$(basename "$1")" 2>/dev/null
  return 1
}
same_picture start.png || fail "the start picture differs from the headless run"
echo "ok: start picture"

codes() { tr '\n' ' ' < keys.log | sed 's/ $//'; }
# Waits until the program has read n codes in all.
codes_read() {
  wait_for "[ \"\$(wc -l < keys.log)\" -ge $1 ]" ||
    fail "the program read $(wc -l < keys.log) codes ($(codes)), expected $1 by now"
}
timeout "$limit" xdotool windowfocus --sync "$wid" 2>>xdotool.log || fail "the window did not get the focus"
timeout "$limit" xdotool mousemove --sync --window "$wid" 100 100 2>>xdotool.log
xdotool key a; codes_read 1
layout ru
xdotool key shift+Cyrillic_zhe; codes_read 2
layout us
xdotool key Left; codes_read 4
timeout "$limit" xdotool mousemove --sync --window "$wid" 5 5 2>>xdotool.log
xdotool click 4; codes_read 6
xdotool click 3; codes_read 7
xdotool click 1; codes_read 8
want="97 198 0 75 0 173 13 32"
got="$(codes)"
[ "$got" = "$want" ] || fail "key codes read: '$got', expected '$want'"
echo "ok: key codes $got"
kill -0 "$rama_pid" 2>/dev/null || fail "the program ended early: $(cat rama.log)"
same_picture end.png || fail "the picture after the keys differs from the headless run"
echo "ok: picture after the keys"

# A new size is laid out and drawn at once, without a key.
timeout "$limit" xdotool windowsize --sync "$wid" 400 300 2>>xdotool.log || fail "the window was not resized"
same_picture resized.png || fail "the resized window differs from the headless run"
echo "ok: picture after the resize"

# The rest of the key table. Ctrl-Shift-Left has no entry and adds nothing:
# the codes of the key after it show that it has been read past.
n=8
for k in ctrl+Left shift+Up ctrl+shift+Left Prior Home ctrl+End Delete BackSpace Tab Return; do
  xdotool key "$k"
  case "$k" in ctrl+shift+Left) continue ;; BackSpace|Tab|Return) n=$((n + 1)) ;; *) n=$((n + 2)) ;; esac
  codes_read "$n"
done
want="$want 0 115 0 152 0 73 0 71 0 117 0 83 8 9 13"
got="$(codes)"
[ "$got" = "$want" ] || fail "key codes read: '$got', expected '$want'"
echo "ok: key table codes"

# Without --size and without a window manager the window opens at the size
# of the screen when that is smaller than 1024 x 768.
"$rama" > rama2.log 2>&1 &
rama2_pid=$!
wid2="$(timeout "$limit" xdotool search --sync --onlyvisible --pid "$rama2_pid" 2>>xdotool.log | head -1)"
size="$(xwininfo -id "$wid2" 2>/dev/null | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')"
kill "$rama2_pid" 2>/dev/null; wait "$rama2_pid" 2>/dev/null
[ "$size" = 800x600 ] || fail "the window opened at $size on an 800 x 600 screen"
echo "ok: window opened at $size"
