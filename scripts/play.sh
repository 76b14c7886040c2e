#!/usr/bin/env bash
# Installs what is missing, builds Pinband and starts it: the window when there is a display,
# the headless game otherwise. Arguments are passed to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec ./build/app/pinband "$@"
