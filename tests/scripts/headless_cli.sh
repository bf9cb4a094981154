#!/usr/bin/env bash
# The headless command line: exit statuses, error messages with line numbers,
# snapshots, and the same pixels from the same script.
set -u
rama="$(realpath "$1")"
examples="$(cd "$(dirname "$0")/../../examples" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
fails=0
check() {  # description, command...
  local what="$1"; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; fails=$((fails + 1)); fi
}
size_of() { identify -format '%wx%h' "$1" 2>/dev/null; }

# A malformed script: status 2 and the line number on stderr.
printf 'abc\n\n{Enter}{Bogus}\n' > bad.keys
"$rama" --headless --keys bad.keys --snapshot bad.png 2> err.txt; st=$?
check "unknown token gives status 2" test "$st" = 2
check "message names line 3" grep -q 'line 3: unknown token {Bogus}' err.txt
check "no snapshot after a script error" test ! -e bad.png

"$rama" --headless --keys missing.keys 2> err.txt; st=$?
check "missing script gives status 2" test "$st" = 2
# An endless or huge script is refused, not read into memory without bound.
timeout 60 "$rama" --headless --keys /dev/zero 2> err.txt; st=$?
check "endless script (/dev/zero) gives status 2" test "$st" = 2
check "message names the size limit" grep -q 'larger than 16 MB' err.txt
head -c 17000000 /dev/zero | tr '\0' 'a' > huge.keys
"$rama" --headless --keys huge.keys 2> err.txt; st=$?
check "a 17 MB script gives status 2" test "$st" = 2
rm -f huge.keys
"$rama" --headless --size 12 2> err.txt; st=$?
check "malformed size gives status 2" test "$st" = 2
"$rama" --keys bad.keys 2> err.txt; st=$?
check "--keys without --headless gives status 2" test "$st" = 2

# A run to the end of its script: status 0, the snapshots at their size.
printf '{Snap first}\n' > s.keys
"$rama" --headless --keys s.keys --size 320x200 --snapshot out.png > /dev/null 2> err.txt; st=$?
check "used-up script gives status 0" test "$st" = 0
check "final snapshot written at 320x200" test "$(size_of out.png)" = 320x200
check "{Snap first} written" test "$(size_of first.png)" = 320x200

"$rama" --headless --keys s.keys --size 320x200 --snapshot again.png > /dev/null 2>&1
check "same script, same pixels" cmp -s out.png again.png

"$rama" --headless --keys s.keys --snapshot default.png > /dev/null 2>&1
check "default size 1024x768" test "$(size_of default.png)" = 1024x768

"$rama" --headless --keys s.keys --snapshot no/such/dir/x.png > /dev/null 2> err.txt; st=$?
check "unwritable snapshot gives status 1" test "$st" = 1

# Under an 800 MB address-space limit the program starts with fewer matrix
# pages, analyses a frame (main menu, frame menu, "Расчет") and leaves no
# scratch file. A sanitizer build cannot start under any such limit.
if (ulimit -v 819200; "$rama" --help > /dev/null 2>&1); then
  printf 'JJ91{Enter}' > run.keys
  (ulimit -v 819200; "$rama" --headless --keys run.keys --transcript run.txt "$examples/BUILDING.RMT" \
     > /dev/null 2> err.txt); st=$?
  check "starts and analyses under an 800 MB limit" test "$st" = 0
  check "the analysis ran to its end line" grep -q 'Конец расчета методом конечных элементов' run.txt
  check "no scratch file left" test -z "$(ls | grep -i '^mat\.tmp')"
else
  echo "skipped: start under an 800 MB limit (sanitizer build)"
fi

# --help names every mode and option; --version prints the version.
"$rama" --help > help.txt 2> err.txt; st=$?
check "--help gives status 0" test "$st" = 0
for opt in --size --headless --keys --snapshot --transcript --cups --analyse --csv --without-springs --help --version xvfb-run; do
  check "--help names $opt" grep -q -e "$opt" help.txt
done
"$rama" --version > version.txt 2> err.txt; st=$?
check "--version gives status 0" test "$st" = 0
check "--version prints the version" grep -Eq '^rama [0-9]+\.[0-9]+' version.txt

# Without a display the window is refused at once (SDL would otherwise open
# an invisible off-screen window and wait for keys): status 1 and what to do.
# The timeout only keeps a faulty build from hanging the test.
(unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER; timeout 20 "$rama" "$examples/PORTAL.RMT" < /dev/null \
   > /dev/null 2> err.txt); st=$?
if grep -q 'this build has no window' err.txt; then
  echo "skipped: start without a display (a build without the window)"
else
  check "no display gives status 1, not a wait" test "$st" = 1
  check "no display names the display" grep -q 'cannot open the display' err.txt
  check "no display says what to do" grep -q -e '--headless' err.txt
  check "no display names xvfb-run" grep -q 'xvfb-run' err.txt
fi

# The window library is loaded only for the window: a copy of the program
# without its window module beside it still analyses and runs headless, and
# asked for a window says that it cannot load the module.
mkdir alone
cp "$rama" alone/rama
alone/rama --analyse "$examples/PORTAL.RMT" > out.txt 2> err.txt; st=$?
check "the batch analysis needs no window module" test "$st" = 0
alone/rama --headless --keys s.keys --snapshot alone.png "$examples/PORTAL.RMT" 2> err.txt; st=$?
check "the headless mode needs no window module" test "$st" = 0
DISPLAY=:999 alone/rama "$examples/PORTAL.RMT" 2> err.txt < /dev/null; st=$?
check "a window without its module gives status 1" test "$st" = 1
check "the message names the module" grep -q 'cannot load the window module' err.txt
check "the batch path loads no window library" \
  test -z "$(LD_TRACE_LOADED_OBJECTS=1 alone/rama 2>/dev/null | grep -i -e sdl -e libX11)"

if [ "$fails" -ne 0 ]; then
  echo "stderr of the last run:"; cat err.txt
  exit 1
fi
