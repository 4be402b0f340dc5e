#!/bin/bash
# Developer entry point on a fresh Debian 12 machine (run as root).
#   tools/korvel.sh run    install what is needed, build, run Korvel.exe under Wine
#                          beside the sample driver package, through a successful
#                          installation (tools/demo.sh; --wine-limited: without the
#                          planted logger device, as far as Wine alone gets)
#   tools/korvel.sh test   install what is needed, build, run every test, then the
#                          host tests (tests/host/run.sh) and the fuzz programs for a
#                          bounded time (tests/fuzz/run.sh)
#   tools/korvel.sh dist   install what is needed, build the release zip in dist/,
#                          signed when a key is given (tools/dist.sh)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVEL_BUILD:-$top/build}
packages=(cmake ninja-build g++-mingw-w64-i686-win32 googletest wine wine32 wine64
          xvfb xauth imagemagick fonts-wqy-microhei python3-fonttools
          clang-14 libclang-rt-14-dev python3 osslsigncode openssl unzip)

install_packages() {
  local missing=()
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "== installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

build() {
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake" >/dev/null
  ninja -C "$build" -j"$(nproc)"
}

run_tests() {
  cd "$build"
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j2 --timeout 900
}

case "${1:-}" in
  run) install_packages; build; exec "$top/tools/demo.sh" "$build" "${@:2}" ;;
  test) install_packages; build; run_tests; "$top/tests/host/run.sh"; "$top/tests/fuzz/run.sh" 30 ;;
  dist) install_packages; exec "$top/tools/dist.sh" "${@:2}" ;;
  *) echo "usage: $0 run [--wine-limited]|test|dist" >&2; exit 2 ;;
esac
