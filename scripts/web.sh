#!/usr/bin/env bash
# Builds the browser game into build-web/site (index.html, pinband.js, pinband.wasm, pinband.data).
#   scripts/web.sh           build
#   scripts/web.sh --serve   build, then serve it on http://127.0.0.1:8080
set -euo pipefail
cd "$(dirname "$0")/.."
serve=false
for a in "$@"; do
  case "$a" in
    --serve) serve=true ;;
    *) echo "usage: scripts/web.sh [--serve]" >&2; exit 2 ;;
  esac
done
bash scripts/setup.sh emscripten nodejs chromium
# Debian's emscripten runs its tools on the system node, which does not look in Debian's module folder.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DPINBAND_TESTS=OFF -DPINBAND_BENCH=OFF >/dev/null
cmake --build build-web --target pinband -j "$(nproc)"
mkdir -p build-web/site
cp web/index.html build-web/site/
cp build-web/app/pinband.js build-web/app/pinband.wasm build-web/app/pinband.data build-web/site/
echo "Browser build in build-web/site"
if $serve; then
  exec node web/serve.mjs build-web/site 8080
fi
