#!/usr/bin/env bash
# The tap and undo frames of the largest shipped board natively (bench_Frame) and in the browser build
# under node (bench_frame_node), side by side with the browser's time over the native one. Builds what it
# needs (the native benchmark in the default preset, the node program in the browser build folder). Not
# part of the tests: a measurement, run by hand.
#   bench/frame-node-bench.sh
# PINBAND_WEB_BUILD names the browser build folder, as for scripts/web.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/native-and-node.sh
build_native_and_node bench_Frame bench_frame_node

echo "Measuring the native frames..."
PINBAND_CONTENT_DIR="$PWD/content" build/bench/bench_Frame --benchmark_filter='TapFrame|UndoFrame' \
  --benchmark_format=json >"$native"
echo "Measuring the browser build under node..."
node "$web_build/bench/web/bench_frame_node.js" >"$browser"
node bench/FrameBenchNodeRatio.mjs "$native" "$browser"
