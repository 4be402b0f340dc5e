#!/bin/bash
# Builds the fuzz programs for the Linux host with clang and runs each for a
# bounded time from its committed corpus. Exits non-zero on a finding; the
# input that found it is left in build-fuzz/findings/<target>/.
#   tests/fuzz/run.sh [seconds per target, default 20]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
build=${KORVEL_FUZZ_BUILD:-$top/build-fuzz}
seconds=${1:-20}
targets=(fuzz_engine_cmdline fuzz_device_search fuzz_id_search fuzz_layout_paths fuzz_ccstring_format
         fuzz_silent_switch)

cxx=$(command -v clang++-14 || command -v clang++)
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" -j2 "${targets[@]}"

failed=()
for t in "${targets[@]}"; do
  corpus="$here/corpus/${t#fuzz_}"
  work="$build/corpus/$t"      # what the run adds stays out of the tree
  findings="$build/findings/$t"
  mkdir -p "$work" "$findings"
  echo "== $t (${seconds}s)"
  if ! "$build/$t" "$work" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 \
       -artifact_prefix="$findings/" -print_final_stats=1 >"$build/$t.log" 2>&1; then
    tail -n 40 "$build/$t.log"
    failed+=("$t")
  else
    grep -E "stat::number_of_executed_units|Done" "$build/$t.log" | tail -n 2
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "== findings in: ${failed[*]}" >&2
  exit 1
fi
echo "== no findings"
