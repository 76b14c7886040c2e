#!/usr/bin/env bash
# Configures and builds the native targets (desktop, headless, tools, tests).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
