#!/usr/bin/env bash
# Builds the browser game into build-web/site (index.html, pinband.js, pinband.wasm, pinband.data).
#   scripts/web.sh           build
#   scripts/web.sh --serve   build, then serve it on http://127.0.0.1:8080
#   scripts/web.sh --test    build, run the browser settings store's and the page's (analytics, hook) tests
#                            under node, compare what several seeds deal on levels 1 to 100 natively
#                            (default preset) and in the browser build under node, build the page-test
#                            site (a demo scene) and run the Playwright tests in headless Chromium: the
#                            demo scene's page and the real game played by touch and mouse (screenshots in
#                            web/test-results)
# PINBAND_WEB_BUILD names another build folder (default build-web; the demo site goes beside it).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=build
for a in "$@"; do
  case "$a" in
    --serve) mode=serve ;;
    --test) mode=test ;;
    *) echo "usage: scripts/web.sh [--serve|--test]" >&2; exit 2 ;;
  esac
done
extra=(emscripten nodejs chromium)
# npm comes with some node packages and separately with Debian's.
command -v npm >/dev/null || extra+=(npm)
bash scripts/setup.sh "${extra[@]}"
# Debian's emscripten runs its tools on the system node, which does not look in Debian's module folder.
export NODE_PATH=/usr/share/nodejs
jobs="$(nproc)"

# Configures and builds the game in DIR with the given content folder, then lays out SITE.
build_site() {
  local dir="$1" content="$2" site="$3"
  emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPINBAND_TESTS=ON -DPINBAND_BENCH=OFF \
    -DPINBAND_WEB_CONTENT="$content" >/dev/null
  # The content is packed when the game links: linking again picks up content that changed, and another
  # content folder costs only a link.
  rm -f "$dir/app/pinband.js"
  cmake --build "$dir" --target pinband -j "$jobs"
  mkdir -p "$site"
  cp web/index.html content/Resources/icon_0.png "$site/"
  cp "$dir/app/pinband.js" "$dir/app/pinband.wasm" "$dir/app/pinband.data" "$site/"
}

build="$(realpath -m "${PINBAND_WEB_BUILD:-build-web}")"
node web/compact-content.mjs content "$build/content"
build_site "$build" "$build/content" "$build/site"
node web/compress-site.mjs "$build/site"
echo "Browser build in $build/site"
case "$mode" in
  serve)
    exec node web/serve.mjs "$build/site" 8080
    ;;
  test)
    cmake --build "$build" --target test_web_store test_web_page deal_digests_node -j "$jobs"
    node "$build/tests/web/test_web_store.js"
    node "$build/tests/web/test_web_page.js"
    cmake --preset default >/dev/null
    cmake --build --preset default --target deal_digests -j "$jobs"
    node tests/web/compare-deals.mjs build/tests/deal_digests "$build/tests/web/deal_digests_node.js"
    build_site "$build" "$PWD/tests/desktop/content" "$build-demo/site"
    # The page tests' packages, exactly as locked.
    (cd web && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund; })
    (cd web && PINBAND_WEB_SITE="$build-demo/site" PINBAND_GAME_SITE="$build/site" \
      node --test tests/)
    ;;
esac
