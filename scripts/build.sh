#!/usr/bin/env bash
# Configures and builds the native targets (desktop, headless, tools, tests). PINBAND_PRESET picks the
# preset (default; CI uses ci, where every warning is an error).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${PINBAND_PRESET:-default}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
