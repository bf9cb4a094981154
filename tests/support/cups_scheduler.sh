#!/usr/bin/env bash
# A CUPS scheduler of the tests' own: it keeps everything in DIR, listens
# only on DIR/cups.sock and touches nothing of the system's printing. Its one
# queue QUEUE is the default destination, writes PDF (the generic PDF queue
# of cups-filters) on A4 into DIR/out.pdf and holds every job until the test
# releases it, so that the pages of one job after another can be taken.
# Clients reach it with CUPS_SERVER=DIR/cups.sock.
#
#   cups_scheduler.sh start DIR QUEUE [OWNER]
#                                         status 77 (with the reason) when no
#                                         scheduler can be started here; with
#                                         OWNER (a process id) the scheduler
#                                         is stopped when that process ends,
#                                         even when it dies without stopping it
#   cups_scheduler.sh release DIR QUEUE JOB OUT.pdf
#                                         lets the held job JOB print and
#                                         copies what it wrote to OUT.pdf
#   cups_scheduler.sh stop DIR
#
# As root the scheduler runs its filters as the user "lp": DIR is opened for
# it to read, and its temporary folder is open to all.
set -u
limit="${RAMA_CUPS_LIMIT:-60}"  # seconds any one wait may take

wait_for() {  # condition, as a shell command
  local end=$((SECONDS + limit))
  until eval "$1"; do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.1
  done
}

skip() { echo "no CUPS scheduler: $*" >&2; exit 77; }

start() {
  local dir="$1" queue="$2" owner="${3:-}"
  command -v cupsd > /dev/null || skip "cupsd is not installed (scripts/setup.sh installs cups)"
  command -v lpadmin > /dev/null || skip "lpadmin is not installed"
  local ppd=lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd
  [ -f /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd ] ||
    skip "the generic PDF queue of cups-filters is not installed"
  mkdir -p "$dir/spool" "$dir/cache" "$dir/state" "$dir/tmp" || exit 1
  chmod 755 "$dir" && chmod 1777 "$dir/tmp" || exit 1
  cat > "$dir/cupsd.conf" << EOF
Listen $dir/cups.sock
LogLevel info
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  cat > "$dir/cups-files.conf" << EOF
ServerRoot $dir
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
Printcap $dir/printcap
ErrorLog $dir/error_log
AccessLog $dir/access_log
PageLog $dir/page_log
FileDevice Yes
SystemGroup $(id -gn)
EOF
  cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" > "$dir/cupsd.out" 2>&1 < /dev/null &
  echo $! > "$dir/cupsd.pid"
  export CUPS_SERVER="$dir/cups.sock"
  local pid
  pid="$(cat "$dir/cupsd.pid")"
  # lpstat -r answers with status 0 whether the scheduler runs or not: only
  # its words tell.
  if ! wait_for "[ \"\$(lpstat -r 2> /dev/null)\" = 'scheduler is running' ] || ! kill -0 $pid 2> /dev/null" ||
    ! kill -0 "$pid" 2> /dev/null; then
    stop "$dir"
    skip "cupsd did not start: $(tail -3 "$dir/cupsd.out" "$dir/error_log" 2> /dev/null | tr '\n' ' ')"
  fi
  # A scheduler that cannot be set up is stopped before the failure is told,
  # so that no cupsd outlives the test.
  lpadmin -p "$queue" -E -v "file://$dir/out.pdf" -m "$ppd" -o PageSize=A4 \
    -o job-hold-until-default=indefinite 2> "$dir/lpadmin.err" ||
    { echo "lpadmin failed: $(cat "$dir/lpadmin.err")" >&2; stop "$dir"; exit 1; }
  lpadmin -d "$queue" 2> "$dir/lpadmin.err" ||
    { echo "lpadmin -d failed: $(cat "$dir/lpadmin.err")" >&2; stop "$dir"; exit 1; }
  # A test killed by a signal, a sanitizer or a time limit never stops its
  # scheduler: a watcher does, once the owner is gone.
  if [ -n "$owner" ]; then
    (
      while kill -0 "$owner" 2> /dev/null && kill -0 "$pid" 2> /dev/null; do sleep 0.5; done
      kill "$pid" 2> /dev/null
    ) > /dev/null 2>&1 < /dev/null &
  fi
}

release() {
  local dir="$1" queue="$2" job="$3" out="$4"
  export CUPS_SERVER="$dir/cups.sock"
  lp -i "$queue-$job" -H resume > /dev/null || exit 1
  if ! wait_for "lpstat -W completed -o $queue 2> /dev/null | grep -q '^$queue-$job '"; then
    echo "job $queue-$job did not complete: $(grep "Job $job" "$dir/error_log" | tail -3)" >&2
    exit 1
  fi
  cp "$dir/out.pdf" "$out"
}

stop() {
  local dir="$1"
  [ -f "$dir/cupsd.pid" ] || return 0
  local pid
  pid="$(cat "$dir/cupsd.pid")"
  kill "$pid" 2> /dev/null
  wait_for "! kill -0 $pid 2> /dev/null" || kill -9 "$pid" 2> /dev/null
  rm -f "$dir/cupsd.pid"
}

case "${1:-}" in
  start) start "$2" "$3" "${4:-}" ;;
  release) release "$2" "$3" "$4" "$5" ;;
  stop) stop "$2" ;;
  *) echo "usage: $0 start DIR QUEUE | release DIR QUEUE JOB OUT.pdf | stop DIR" >&2; exit 2 ;;
esac
