#!/usr/bin/env bash
# The idle frame of the largest board before and after the work that made idle frames allocate nothing:
# this tree's bench_Frame against the same benchmark source built on the commit before that work (in a
# scratch worktree under build/), both run in this one call, headless and drawn by the GL renderer into
# an Xvfb window. Prints the mean frame time and the game's heap allocations per frame of each, and for
# the drawn frame the GL driver's apart (bench/HeapCount.h tells them apart by call stack). Run by hand.
#   bench/idle-frame-bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
# The last commit before a drawn idle frame allocated nothing. (The engine's phases keeping their lists
# and the renderer's one walk came in earlier, squashed with the content and structure of that time, so
# no commit has the older engine on this content.)
before_commit=89c7bc9
before_tree="$PWD/build/idle-frame-before"

cmake --preset default >/dev/null
cmake --build --preset default --target bench_Frame -j 8
if [ ! -d "$before_tree" ]; then git worktree add --detach "$before_tree" "$before_commit" >/dev/null; fi
# The same measuring program on the older engine: only what it measures differs.
cp bench/FrameBench.cpp bench/HeapCount.h "$before_tree/bench/"
(cd "$before_tree" && cmake --preset default >/dev/null && cmake --build --preset default --target bench_Frame -j 8)

measure() {
  PINBAND_CONTENT_DIR="$1/content" xvfb-run -a -s "-screen 0 1280x1400x24" \
    "$1/build/bench/bench_Frame" --benchmark_filter='FrameHeadless|FrameRendered' --benchmark_format=json
}
before_json="$(mktemp)"
after_json="$(mktemp)"
trap 'rm -f "$before_json" "$after_json"' EXIT
echo "Measuring $before_commit..."
measure "$before_tree" >"$before_json"
echo "Measuring this tree..."
measure "$PWD" >"$after_json"

python3 - "$before_json" "$after_json" "$before_commit" <<'EOF'
import json, sys
def means(path):
    runs = json.load(open(path))["benchmarks"]
    return {r["run_name"].split("/")[0]: r for r in runs if r.get("aggregate_name") == "mean"}
before, after = means(sys.argv[1]), means(sys.argv[2])
print(f"{'idle frame':<16}{'before ' + sys.argv[3]:>30}{'after':>30}")
for name in ("FrameHeadless", "FrameRendered"):
    if name not in before or name not in after:
        print(f"{name:<16}{'not measured':>30}")
        continue
    cells = [f"{r['real_time']:.3f} ms, {r['allocationsPerFrame']:g} allocs" for r in (before[name], after[name])]
    print(f"{name:<16}{cells[0]:>30}{cells[1]:>30}")
    if "glDriverAllocationsPerFrame" in after[name]:
        cells = [f"{r.get('glDriverAllocationsPerFrame', 0):g} allocs" for r in (before[name], after[name])]
        print(f"{'  in GL driver':<16}{cells[0]:>30}{cells[1]:>30}")
EOF
