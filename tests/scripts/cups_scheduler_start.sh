#!/usr/bin/env bash
# The tests' CUPS scheduler (tests/support/cups_scheduler.sh) set up against
# a cupsd that takes a while to open its socket, as on a loaded machine: the
# queue must still be made the default, and stop must leave no cupsd behind.
# A scheduler that cannot be set up must not outlive the start either, nor
# one whose owner died without stopping it.
# Skipped (77) where no scheduler can be started at all.
set -u
script="$(cd "$(dirname "$0")/../support" && pwd)/cups_scheduler.sh"
real="$(command -v cupsd)" || { echo "cupsd is not installed" >&2; exit 77; }
work="$(mktemp -d)"
chmod 711 "$work"
trap 'rm -rf "$work"' EXIT
fail=0

# A cupsd that waits a second before it starts.
mkdir "$work/bin"
cat > "$work/bin/cupsd" << EOW
#!/usr/bin/env bash
sleep 1
exec "$real" "\$@"
EOW
chmod 755 "$work/bin/cupsd"

running() { [ -f "$1/cupsd.pid" ] && kill -0 "$(cat "$1/cupsd.pid")" 2> /dev/null; }
alive_in() { pgrep -f -- "-c $1/cupsd.conf" > /dev/null; }

dir="$work/slow"
PATH="$work/bin:$PATH" bash "$script" start "$dir" slow_q 2> "$work/start.err"
st=$?
if [ "$st" = 77 ]; then
  cat "$work/start.err" >&2
  exit 77
fi
if [ "$st" != 0 ]; then
  echo "FAIL: a slow cupsd was not set up (status $st): $(cat "$work/start.err")" >&2
  fail=1
elif [ "$(CUPS_SERVER="$dir/cups.sock" lpstat -d 2> /dev/null)" != "system default destination: slow_q" ]; then
  echo "FAIL: the queue is not the default: $(CUPS_SERVER="$dir/cups.sock" lpstat -d 2>&1)" >&2
  fail=1
fi
bash "$script" stop "$dir"
if alive_in "$dir"; then
  echo "FAIL: a cupsd is left after stop" >&2
  [ -f "$dir/cupsd.pid" ] && kill "$(cat "$dir/cupsd.pid")" 2> /dev/null
  fail=1
fi

# A queue that cannot be made (lpadmin refuses): the start fails, and its
# cupsd is gone.
dir="$work/bad"
cat > "$work/bin/lpadmin" << EOW
#!/usr/bin/env bash
echo "lpadmin: refused for the test" >&2
exit 1
EOW
chmod 755 "$work/bin/lpadmin"
rm -f "$work/bin/cupsd"
PATH="$work/bin:$PATH" bash "$script" start "$dir" bad_q 2> "$work/start.err"
st=$?
if [ "$st" = 0 ] || [ "$st" = 77 ]; then
  echo "FAIL: a queue that cannot be made gave status $st" >&2
  fail=1
fi
sleep 0.5
if alive_in "$dir" || running "$dir"; then
  echo "FAIL: the cupsd of a failed start is left running" >&2
  [ -f "$dir/cupsd.pid" ] && kill "$(cat "$dir/cupsd.pid")" 2> /dev/null
  fail=1
fi
# The owner dies without stopping its scheduler (killed, as by a time
# limit): the scheduler goes with it.
dir="$work/owned"
sleep 300 &
owner=$!
if bash "$script" start "$dir" owned_q "$owner" 2> "$work/start.err"; then
  kill -9 "$owner"
  wait "$owner" 2> /dev/null
  for _ in $(seq 50); do running "$dir" || break; sleep 0.1; done
  if running "$dir"; then
    echo "FAIL: the scheduler outlived its owner" >&2
    kill "$(cat "$dir/cupsd.pid")" 2> /dev/null
    fail=1
  fi
else
  echo "FAIL: the owned scheduler did not start: $(cat "$work/start.err")" >&2
  kill "$owner"
  fail=1
fi
bash "$script" stop "$dir"
exit "$fail"
