# Sourced by the benchmarks that run natively and in the browser build under node: installs what they
# need, then build_native_and_node NATIVE NODE builds the native benchmark NATIVE (default preset) and the
# node program NODE (in the browser build folder, PINBAND_WEB_BUILD as for scripts/web.sh, kept in
# web_build). native and browser name temporary files for their results, removed on exit.
bash scripts/setup.sh emscripten nodejs
export NODE_PATH=/usr/share/nodejs
web_build="$(realpath -m "${PINBAND_WEB_BUILD:-build-web}")"
native="$(mktemp)"
browser="$(mktemp)"
trap 'rm -f "$native" "$browser"' EXIT

build_native_and_node() {
  cmake --preset default >/dev/null
  cmake --build --preset default --target "$1" -j 8
  emcmake cmake -S . -B "$web_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPINBAND_TESTS=OFF -DPINBAND_BENCH=OFF \
    >/dev/null
  cmake --build "$web_build" --target "$2" -j 8
}
