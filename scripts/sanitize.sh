#!/usr/bin/env bash
# The sanitizer suite: the native build under AddressSanitizer and UndefinedBehaviorSanitizer (clang,
# leak checking on), every native test in it, then short runs of the fuzz targets and of the soak (memory
# readings in the plain build, sanitizer reports in this one). The kill test runs with the native tests.
# The long forms are listed in README.md.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh clang libclang-rt-14-dev python3
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)"
ctest --preset asan
bash tests/fuzz/run.sh "${PINBAND_FUZZ_SECONDS:-45}"
if [ -x build/app/pinband ]; then
  python3 tests/soak/soak.py --program build/app/pinband --levels 300 --restart-every 150 --report-every 50
fi
python3 tests/soak/soak.py --program build-asan/app/pinband --levels "${PINBAND_SOAK_LEVELS:-40}" --restart-every 20 \
  --report-every 1000
