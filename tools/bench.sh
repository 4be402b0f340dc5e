#!/bin/bash
# Measurements under Wine, each against a plain Win32 loop in the same process
# and the same prefix: prints a table of times and ratios (docs/benchmarks.md).
#   tools/bench.sh [sizes...]     INF folder sizes, default 500 2000 8000
# Uses build-bench/ and a 32-bit prefix of its own (build-bench/bench-prefix).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVEL_BENCH_BUILD:-$top/build-bench}
export WINEPREFIX=$build/bench-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake" >/dev/null
ninja -C "$build" -j2 bench_scan >/dev/null
if [ ! -f "$WINEPREFIX/.korvel-bench-ready" ]; then
  WINEARCH=win32 wineboot -i </dev/null >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.korvel-bench-ready"
fi
echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), $(nproc) cores," \
     "$(free -g | awk '/Mem:/{print $2}') GB, $(wine --version), $(uname -sr)"
wine "$build/tools/bench/bench_scan.exe" "$@" | tr -d '\r'
wineserver -k 2>/dev/null || true
