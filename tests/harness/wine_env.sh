# Sourced by the harness and the tools: the Wine this machine can start.
# Where 32-bit x86 code runs, Debian's `wine` starts programs of both builds.
# Where it does not (some hypervisors offer no 32-bit mode), that wrapper fails
# at once, as it tries the 32-bit loader first; the 64-bit loader is called
# directly, and the processes Wine starts itself are told to use it too.
kv_harness_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if "$kv_harness_dir/can_run_32bit.sh" 2>/dev/null; then
  KV_WINE=/usr/bin/wine
  KV_CAN_RUN_32=1
else
  KV_WINE=/usr/lib/wine/wine64
  KV_CAN_RUN_32=0
  export WINELOADER=/usr/lib/wine/wine64
fi
wine() { "$KV_WINE" "$@"; }

# The build of a Windows program, from its PE header: 32 or 64.
kv_pe_bits() {
  local off machine
  off=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  machine=$(od -An -tx2 -j$((off + 4)) -N2 "$1" | tr -d ' ')
  if [ "$machine" = 8664 ]; then echo 64; else echo 32; fi
}
