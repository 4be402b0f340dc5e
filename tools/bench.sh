#!/bin/bash
# Measurements under Wine, each against a plain Win32 baseline in the same prefix
# and the same run: prints tables of times, ratios and memory (docs/benchmarks.md),
# then every figure beside its target; exits non-zero when a target is missed or
# a measurement failed.
#   tools/bench.sh [--32] [--markdown] [sizes...]   sizes: INF folders of the
#                                                   scans, default 500 2000 8000
#   tools/bench.sh --from OUTPUT [--markdown]       a saved run, not measured again
# By default the native 64-bit build (Korvel64.exe) in a 64-bit prefix, which
# every machine of ours runs; --32 the 32-bit build (Korvel.exe) in a 32-bit
# prefix, on a machine that executes 32-bit code.
# --markdown writes the figures into README.md and docs/benchmarks.md (their
# parts marked "<!-- bench:... -->"). The run is saved in <build>/bench-output.txt.
# KORVEL_BENCH_ONLY picks subjects (default "scan run startup memory"; "probe"
# prints the memory counters Wine reports, see docs/benchmarks.md);
# KORVEL_BENCH_WINVER is the Windows version the programs see (default win7 for
# the 64-bit build, winxp for the 32-bit one); KORVEL_BENCH_BUILD the build
# folder (default build-bench64 or build-bench32). The prefix
# (<build>/bench-prefix) and a virtual display for the panels are the run's own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
all="scan run startup memory"
only=${KORVEL_BENCH_ONLY:-$all}
figures=$top/tools/bench_figures.sh
markdown=0
from=
bits=64
while [ $# -gt 0 ]; do
  case $1 in
    --markdown) markdown=1; shift ;;
    --32) bits=32; shift ;;
    --from) from=${2:?--from needs the saved output}; shift 2 ;;
    -*) sed -n '2,19p' "$0" >&2; exit 2 ;;
    *) break ;;
  esac
done

# The figures of a run beside their targets, and into the documents.
report() {
  local out=$1 status=$2
  echo
  "$figures" check "$out" || status=1
  if [ "$markdown" = 1 ]; then
    "$figures" write "$out" "$top/README.md" "$top/docs/benchmarks.md" || status=1
    echo "figures written into README.md and docs/benchmarks.md"
  fi
  exit "$status"
}

if [ -n "$from" ]; then report "$from" 0; fi
if [ "$markdown" = 1 ] && [ "$only" != "$all" ]; then
  echo "--markdown writes every figure: run all subjects (KORVEL_BENCH_ONLY unset)" >&2
  exit 2
fi

. "$top/tests/harness/wine_env.sh"
if [ "$bits" = 32 ]; then
  if [ "$KV_CAN_RUN_32" != 1 ]; then
    echo "--32: this machine cannot execute 32-bit programs; measure the 64-bit build (no --32)" >&2
    exit 77
  fi
  toolchain=mingw-i686 arch=win32 suffix= winver=${KORVEL_BENCH_WINVER:-winxp}
else
  toolchain=mingw-x86_64 arch=win64 suffix=64 winver=${KORVEL_BENCH_WINVER:-win7}
fi
build=${KORVEL_BENCH_BUILD:-$top/build-bench$bits}
export WINEPREFIX=$build/bench-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine() { env LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 "$KV_WINE" "$@"; }
wants() { [[ " $only " == *" $1 "* ]]; }

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$top/cmake/$toolchain.cmake" >/dev/null
if ! ninja -C "$build" -j2 bench_scan bench_run bench_launch memory_probe >"$build/bench-build.log"; then
  cat "$build/bench-build.log" >&2
  exit 1
fi
if [ ! -f "$WINEPREFIX/.korvel-bench-ready" ]; then
  rm -rf "$WINEPREFIX"
  WINEARCH=$arch wine wineboot -i </dev/null >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.korvel-bench-ready"
fi

# One server for the whole measurement: otherwise every program start that
# finds the prefix idle pays a new server start.
wineserver -p </dev/null >/dev/null 2>&1
xvfb_pid=
finish() {
  wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -f "$build/bench-display" "$build/bench-settings.reg"
}
trap finish EXIT

if wants run || wants startup || wants memory; then
  rm -f "$build/bench-display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$build/bench-display" </dev/null >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$build/bench-display" ] && break; sleep 0.1; done
  export DISPLAY=:$(cat "$build/bench-display")
  # The Windows version per program; windows without a window manager shown at
  # once rather than after Wine's wait for a manager that never answers (as in
  # the test prefixes).
  {
    printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\n"Managed"="N"\n'
    for exe in "Korvel$suffix.exe" bench_dialog.exe bench_run.exe; do
      printf '\n[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\%s]\n"Version"="%s"\n' "$exe" "$winver"
    done
  } >"$build/bench-settings.reg"
  wine regedit /S "$(wine winepath -w "$build/bench-settings.reg" | tr -d '\r')" </dev/null >/dev/null 2>&1
fi

out=$build/bench-output.txt
: >"$out"
save() { tee -a "$out"; }
echo "date: $(date -u +%Y-%m-%d)" | save
echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), $(nproc) cores," \
     "$(free -g | awk '/Mem:/{print $2}') GB, $(wine --version), $(uname -sr); the $bits-bit build" \
     "(Korvel$suffix.exe) in a $bits-bit prefix, programs see $winver;" \
     "load average $(cut -d' ' -f1-3 /proc/loadavg)" | save
bench=$build/tests/bench
status=0
if wants scan; then wine "$bench/bench_scan.exe" "$@" | tr -d '\r' | save || status=1; echo | save; fi
if wants run; then wine "$bench/bench_run.exe" 5 | tr -d '\r' | save || status=1; echo | save; fi
if wants startup; then wine "$bench/bench_launch.exe" startup 41 | tr -d '\r' | save || status=1; echo | save; fi
if wants memory; then wine "$bench/bench_launch.exe" memory 3 | tr -d '\r' | save || status=1; echo | save; fi
if wants probe; then
  wine "$bench/memory_probe.exe" | tr -d '\r' || status=1
  # It prints counters, no figures.
  [ "$only" = probe ] && exit $status
fi
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)" | save
report "$out" $status
