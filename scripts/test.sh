#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the native tests (headless, level
# tools, the desktop window under Xvfb), then the browser build's tests in headless Chromium. PINBAND_PRESET
# picks the native preset (see scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
ctest --preset "${PINBAND_PRESET:-default}"
bash scripts/web.sh --test
