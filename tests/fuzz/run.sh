#!/usr/bin/env bash
# Runs the fuzz targets of the sanitizer build (cmake --preset asan) on seed corpora made from the
# shipped files, each for a fixed time, and prints executions per second. A crash, a sanitizer report, a
# leak or a timeout stops the run with its input saved under BUILD/fuzz/crashes.
#
#   bash tests/fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]
#   bash tests/fuzz/run.sh 3600            # the hour-long run of every target
#
# PINBAND_ASAN_BUILD names the build folder (default build-asan). The grown corpora are kept in
# BUILD/fuzz/corpus between runs.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_content fuzz_harness fuzz_store fuzz_csv)
build=${PINBAND_ASAN_BUILD:-build-asan}
work="$build/fuzz"
mkdir -p "$work/crashes"
# Scratch files of the targets (settings files, content) in memory when the machine offers it.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

seed() {
  local target=$1 dir="$work/seeds/$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  case $target in
    fuzz_content)
      # Every shipped content file, under a name that keeps its folder.
      find content -name '*.json' | while read -r f; do cp "$f" "$dir/$(echo "${f#content/}" | tr / _)"; done ;;
    fuzz_harness)
      cp tests/harness/*.script "$dir/"
      printf 'scene Start\nwait 5\nstate\nsolve\nwait 2\npress NextButton\nframes 5\nstate\n' > "$dir/next.script"
      printf 'seed 3\nboard Levels/Level2 5\ntapband Elastic1\nundo\nstate\n' > "$dir/undo.script" ;;
    fuzz_store)
      python3 tests/fuzz/make_store_seeds.py "$dir" ;;
    fuzz_csv)
      printf 'level,bands,colours\n1,9,3\n2,"12,5",4\r\n' > "$dir/sheet.csv"
      printf 'name,note\n"a ""quoted"" cell",back\\slash\n\rlast,\n' > "$dir/quotes.csv" ;;
  esac
}

max_len() {
  case $1 in
    fuzz_content) echo 1048576 ;;
    fuzz_harness) echo 4096 ;;
    fuzz_store | fuzz_csv) echo 65536 ;;
  esac
}

for target in "${targets[@]}"; do
  seed "$target"
  mkdir -p "$work/corpus/$target"
  log="$work/$target.log"
  echo "== $target for ${seconds}s"
  if ! "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=3072 \
      -max_len="$(max_len "$target")" -dict="tests/fuzz/$target.dict" -print_final_stats=1 \
      -artifact_prefix="$work/crashes/$target-" "$work/corpus/$target" "$work/seeds/$target" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "$target failed; its input is in $work/crashes" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
  echo "$target: ${runs:-?} runs in ${took:-?} s ($(( ${runs:-0} / (${took:-1} > 0 ? ${took:-1} : 1) )) per second), no crash"
done
