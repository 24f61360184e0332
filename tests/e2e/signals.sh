#!/usr/bin/env bash
# A signal ends a headless run at once wherever it waits, with exit 128 + the signal:
#  1. SIGTERM while a script waits (wait 3000): ended within a second, exit 143, progress saved;
#  2. SIGINT while the script file itself is a FIFO nobody writes to: exit 130 within a second;
#  3. a script including a FIFO is refused at once (exit 2), without waiting for a writer.
# Usage: signals.sh GROUNDWORK WORK_DIR
set -u
game=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

now_ms() { date +%s%3N; }

# Waits (10 s at most) until FILE contains TEXT.
wait_for() {
  for _ in $(seq 1 200); do
    grep -q "$2" "$1" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}

# Sends SIGNAL to PID and waits for it to end; sets `code` and `took` (ms).
signal_and_wait() {
  local sig=$1 pid=$2 start
  start=$(now_ms)
  kill -s "$sig" "$pid"
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.02
  done
  took=$(($(now_ms) - start))
  if kill -0 "$pid" 2>/dev/null; then
    kill -s KILL "$pid"
    wait "$pid"
    code=killed
  else
    wait "$pid"
    code=$?
  fi
}

# 1. A script waiting.
printf 'log waiting now\nwait 3000\n' > "$work/wait.script"
"$game" --headless --no-ads --data-dir "$work/data1" --script "$work/wait.script" > "$work/1.out" 2> "$work/1.err" &
pid=$!
wait_for "$work/1.err" "waiting now" || fail "the script did not start: $(cat "$work/1.err")"
signal_and_wait TERM $pid
echo "SIGTERM during a script's wait: exit $code after $took ms"
[ "$code" = 143 ] || fail "exit $code, expected 143"
[ "$took" -le 1000 ] || fail "took $took ms"
grep -q "ended by SIGTERM (exit 143)" "$work/1.err" || fail "no 'ended by SIGTERM' line: $(tail -3 "$work/1.err")"

# 2. The script file a FIFO without a writer: reading it waits, and SIGINT ends that.
mkfifo "$work/pipe.script"
"$game" --headless --no-ads --data-dir "$work/data2" --script "$work/pipe.script" > "$work/2.out" 2> "$work/2.err" &
pid=$!
# Until the game waits in opening the FIFO (a signal before that would find nothing waiting).
for _ in $(seq 1 200); do
  grep -q "wait_for_partner\|fifo" /proc/$pid/wchan 2>/dev/null && break
  sleep 0.05
done
signal_and_wait INT $pid
echo "SIGINT while opening a FIFO script: exit $code after $took ms"
[ "$code" = 130 ] || fail "exit $code, expected 130"
[ "$took" -le 1000 ] || fail "took $took ms"

# 3. Including a FIFO is refused at parse time without blocking.
mkfifo "$work/pipe.play"
printf 'include pipe.play\n' > "$work/fifo.script"
start=$(now_ms)
timeout 10 "$game" --headless --no-ads --data-dir "$work/data3" --script "$work/fifo.script" > "$work/3.out" 2> "$work/3.err"
code=$?
took=$(($(now_ms) - start))
echo "including a FIFO: exit $code after $took ms"
[ "$code" = 2 ] || fail "exit $code, expected 2"
grep -q "it is a FIFO, not a regular file" "$work/3.err" || fail "no FIFO message: $(cat "$work/3.err")"

[ $failures -eq 0 ]
