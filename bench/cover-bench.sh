#!/usr/bin/env bash
# The cover benchmark in one run: bench_Cover natively (the cover graph, the exact sweeps and Bullet,
# with its own table of ratios and growth exponents), then the same graph and sweep work in the browser
# build under node, and the browser's time over the native one for each figure. Builds what it needs (the
# native benchmark in the default preset, the node program in the browser build folder). Not part of the
# tests: a measurement, run by hand.
#   bench/cover-bench.sh
# PINBAND_WEB_BUILD names the browser build folder, as for scripts/web.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/native-and-node.sh
build_native_and_node bench_Cover bench_cover_node

build/bench/bench_Cover --benchmark_out="$native" --benchmark_out_format=json
echo "Measuring the browser build under node..."
node "$web_build/bench/web/bench_cover_node.js" >"$browser"
node bench/CoverBenchRatio.mjs "$native" "$browser"
