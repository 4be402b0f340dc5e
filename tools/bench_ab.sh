#!/bin/bash
# Two versions of the product side by side in one run: the scans and the device
# search (tests/bench/bench_scan.cpp) of each, built from its own sources and
# run in turns (A B B A ...) in one prefix, so that the machine's load falls on
# both alike. Then each figure with a target, the median of its rounds, before
# and after (tools/bench_figures.sh compare: it exits 1 when one is 10 % or
# more worse). For decisions such as "does this faster code buy anything".
#   tools/bench_ab.sh [--32] [--rounds N] BEFORE [AFTER] [-- sizes...]
# BEFORE and AFTER are git revisions; AFTER defaults to the working tree as it
# stands. --rounds N: N runs of each (default 2); --32: the 32-bit builds (on a
# machine that executes 32-bit code). Works in build-ab/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bits=64 rounds=2
while [ $# -gt 0 ]; do
  case $1 in
    --32) bits=32; shift ;;
    --rounds) rounds=${2:?}; shift 2 ;;
    -*) sed -n '2,11p' "$0" >&2; exit 2 ;;
    *) break ;;
  esac
done
before=${1:?BEFORE revision}; shift
after=
if [ $# -gt 0 ] && [ "$1" != -- ]; then after=$1; shift; fi
[ "${1:-}" = -- ] && shift

. "$top/tests/harness/wine_env.sh"
if [ "$bits" = 32 ]; then
  [ "$KV_CAN_RUN_32" = 1 ] || { echo "--32: this machine cannot execute 32-bit programs" >&2; exit 77; }
  toolchain=mingw-i686 arch=win32
else
  toolchain=mingw-x86_64 arch=win64
fi
work=${KORVEL_AB_BUILD:-$top/build-ab}/$bits
mkdir -p "$work"

# The sources of one side: a revision as committed, or the working tree.
sources() {
  local side=$1 rev=$2 dir=$work/$1/src
  rm -rf "$dir"
  mkdir -p "$dir"
  if [ -n "$rev" ]; then
    git -C "$top" archive "$rev" | tar -x -C "$dir"
    echo "$side: $(git -C "$top" log -1 --format='%h %s' "$rev" | cut -c1-100)"
  else
    (cd "$top" && git ls-files -co --exclude-standard -z | xargs -0 cp --parents -t "$dir" 2>/dev/null || true)
    echo "$side: the working tree ($(git -C "$top" log -1 --format=%h) and its changes)"
  fi
}
build() {
  cmake -S "$work/$1/src" -B "$work/$1/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$top/cmake/$toolchain.cmake" >/dev/null
  ninja -C "$work/$1/build" -j2 bench_scan >/dev/null
}
sources A "$before" | tee "$work/sides.txt"
sources B "$after" | tee -a "$work/sides.txt"
build A
build B

export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine() { env LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 "$KV_WINE" "$@"; }
if [ ! -f "$WINEPREFIX/.korvel-bench-ready" ]; then
  rm -rf "$WINEPREFIX"
  WINEARCH=$arch wine wineboot -i </dev/null >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.korvel-bench-ready"
fi
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true' EXIT

# A B B A A B ...: each side as often first as second.
order=
for r in $(seq "$rounds"); do
  if [ $((r % 2)) = 1 ]; then order="$order A B"; else order="$order B A"; fi
done
status=0
n=0
for side in $order; do
  n=$((n + 1))
  echo "== run $n: $side, load average $(cut -d' ' -f1-3 /proc/loadavg)"
  wine "$work/$side/build/tests/bench/bench_scan.exe" "$@" | tr -d '\r' >"$work/run$n-$side.txt" || status=1
done

# Per side, each figure as the median of its rounds, the rounds' values as its spread.
median_of() {
  cat "$work"/run*-"$1".txt | awk '
    /^FIGURE / { key = $2; if (!(key in line)) { order[++n] = key; line[key] = $0 }
                 vals[key] = vals[key] " " $3 }
    END {
      for (i = 1; i <= n; i++) {
        k = order[i]; m = split(substr(vals[k], 2), v, " ")
        for (a = 1; a <= m; a++) for (b = a + 1; b <= m; b++) if (v[b] + 0 < v[a] + 0) { t = v[a]; v[a] = v[b]; v[b] = t }
        nf = split(line[k], f, " ")
        med = (m % 2) ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
        label = f[7]; for (j = 8; j <= nf; j++) label = label " " f[j]
        printf "FIGURE %s %.2f %s %s %s..%s %s\n", k, med, f[4], f[5], v[1], v[m], label
      }
    }'
}
median_of A >"$work/A.txt"
median_of B >"$work/B.txt"
echo
cat "$work/sides.txt"
echo "medians of $rounds runs each; ratios to the same baseline measured beside each (lower is faster)"
"$top/tools/bench_figures.sh" compare "$work/A.txt" "$work/B.txt" || status=1
exit $status
