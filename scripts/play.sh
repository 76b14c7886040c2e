#!/usr/bin/env bash
# Installs what is missing, builds Pinband and starts it: the window when there is a display,
# the headless game otherwise. Arguments are passed to the game.
#   scripts/play.sh --web   builds the browser game and serves it on http://127.0.0.1:8080
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--web" ]; then
  exec bash scripts/web.sh --serve
fi
bash scripts/setup.sh
bash scripts/build.sh
exec ./build/app/pinband "$@"
