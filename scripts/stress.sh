#!/usr/bin/env bash
# The whole native suite under CPU load: every test run up to three times (ctest --repeat until-fail) at
# the job count of the cores this process may use, beside busy loops that keep those cores full. A test
# that fails here fails by chance somewhere else. Not part of CI; run it after touching anything that
# waits, times or draws at random. Under `taskset -c 0,1` it plays a two-core machine.
#   scripts/stress.sh [--load N] [--repeat N] [--jobs N] [-- CTEST ARGS...]
#     --load N    busy loops beside the suite (default: one per usable core)
#     --repeat N  runs of each test until one fails (default 3)
#     --jobs N    tests at once (default: one per usable core)
# PINBAND_PRESET picks the build, as for scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
cores="$(nproc)"
load="$cores" repeat=3 jobs="$cores"
while [ $# -gt 0 ]; do
  case "$1" in
    --load) load="$2"; shift 2 ;;
    --repeat) repeat="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "stress: unknown option $1" >&2; exit 2 ;;
  esac
done
for n in "$load" "$repeat" "$jobs"; do
  case "$n" in ''|*[!0-9]*) echo "stress: $n is not a count" >&2; exit 2 ;; esac
done

bash scripts/build.sh

# Every process this script starts is ended however it stops: a signal ends ctest as well as the loops.
loops=() suite=""
stop_load() {
  if [ ${#loops[@]} -gt 0 ]; then
    kill "${loops[@]}" 2>/dev/null || true
    wait "${loops[@]}" 2>/dev/null || true
  fi
  loops=()
}
stop_all() {
  if [ -n "$suite" ]; then kill "$suite" 2>/dev/null || true; wait "$suite" 2>/dev/null || true; fi
  stop_load
}
trap stop_load EXIT
trap 'stop_all; exit 130' INT TERM
for _ in $(seq "$load"); do
  (while :; do :; done) &
  loops+=("$!")
done

echo "stress: ${#loops[@]} busy loops on $cores cores, $jobs tests at once, each up to $repeat times"
start=$SECONDS
status=0
# In the background, so that a signal reaches the trap at once instead of after the suite.
ctest --preset "${PINBAND_PRESET:-default}" -j "$jobs" --repeat "until-fail:$repeat" "$@" &
suite=$!
wait "$suite" || status=$?
suite=""
stop_load
echo "stress: $((SECONDS - start)) s under load, ctest exit code $status"
exit "$status"
