#!/usr/bin/env bash
# Interrupts lintaro-convert while it converts into -o FILE, its input a FIFO
# that holds it in the middle of the file: after each signal whose default
# action ends the process, the program has ended by that signal, FILE holds
# what it held before and no temporary file is left in its folder. So too
# when a file size limit (ulimit -f) stops the writing with SIGXFSZ. With
# SIGHUP ignored from the start, as nohup leaves it, the signal changes
# nothing and the conversion ends normally, FILE replaced.
#   interrupt.sh PROGRAM WORK [SANITIZED]
# SANITIZED (any text): the program was built with the sanitizers, whose
# handlers of SIGSEGV, SIGBUS and SIGFPE it leaves in place.
set -euo pipefail
program=$1
work=$2
sanitized=${3:-}
# The signals that dump a core would leave one in the working folder.
ulimit -c 0
# Jobs in their own process groups, as an interactive shell starts them:
# otherwise a background job starts with SIGINT ignored.
set -m

fail() {
  echo "interrupt.sh: $*" >&2
  exit 1
}

temporary_files() { compgen -G "$work/.lintaro-*" || true; }

# Runs its arguments with SIGHUP ignored, as nohup does.
ignoring_hangup() {
  trap '' HUP
  exec "$@"
}

# Starts the conversion with `$@` before the program, feeds it two lines and
# waits until its temporary file stands beside FILE.
start() {
  rm -rf "$work"
  mkdir -p "$work"
  printf 'the old contents\n' >"$work/out.txt"
  mkfifo "$work/in.csv"
  "$@" "$program" -o "$work/out.txt" "$work/in.csv" &
  pid=$!
  exec 3>"$work/in.csv"
  printf '0,0\n1,1\n' >&3
  for _ in $(seq 200); do
    [ -n "$(temporary_files)" ] && return
    sleep 0.05
  done
  fail "no temporary file appeared"
}

# Waits for the program and checks that it ended by SIG$1 and left FILE and
# its folder as they were.
ended_by() {
  local signal=$1 status=0
  wait "$pid" || status=$?
  exec 3>&-
  [ "$status" -eq $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal: exit status $status"
  [ -z "$(temporary_files)" ] || fail "SIG$signal: temporary file left: $(temporary_files)"
  [ "$(cat "$work/out.txt")" = "the old contents" ] || fail "SIG$signal: FILE changed"
}

signals=(HUP INT QUIT ILL TRAP ABRT USR1 USR2 PIPE ALRM TERM STKFLT XCPU XFSZ VTALRM PROF IO PWR SYS
  RTMIN RTMIN+1 RTMAX)
[ -n "$sanitized" ] || signals+=(SEGV BUS FPE)
for signal in "${signals[@]}"; do
  start
  kill -s "$signal" "$pid"
  ended_by "$signal"
done

# More output than a limit of one block of 1024 bytes lets the temporary file
# hold: its write at the end of the input raises SIGXFSZ.
limited() {
  ulimit -f 1
  exec "$@"
}
start limited
for _ in $(seq 200); do printf '0,0\n1,1\n' >&3; done
exec 3>&-
ended_by XFSZ

start ignoring_hangup
kill -s HUP "$pid"
sleep 0.2
exec 3>&-
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "ignored SIGHUP: exit status $status"
[ -z "$(temporary_files)" ] || fail "ignored SIGHUP: temporary file left"
grep -q 'LINE2D' "$work/out.txt" || fail "ignored SIGHUP: FILE not replaced by the conversion"
