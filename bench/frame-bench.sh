#!/usr/bin/env bash
# The frame time of the largest shipped board on every target, side by side in one table: the native
# engine frame without a renderer, the native GL renderer drawing into an Xvfb window (software GL), and
# the browser build in headless Chromium (the engine frame with and without WebGL2 drawing), each with its
# ratio to the native headless frame. Builds what it needs (the native benchmark in the default preset,
# the browser game through scripts/web.sh). Not part of the tests: a measurement, run by hand.
#   bench/frame-bench.sh
# PINBAND_WEB_BUILD names the browser build folder, as for scripts/web.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target bench_Frame -j "$(nproc)"
bash scripts/web.sh
web_build="$(realpath -m "${PINBAND_WEB_BUILD:-build-web}")"
(cd web && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund; })

native="$(mktemp)"
trap 'rm -f "$native"' EXIT
echo "Measuring the native frames..."
PINBAND_CONTENT_DIR="$PWD/content" xvfb-run -a -s "-screen 0 1280x1400x24" \
  build/bench/bench_Frame --benchmark_format=json >"$native"
echo "Measuring the browser's frames..."
node bench/FrameBenchPage.mjs --site "$web_build/site" --native "$native"
