#!/bin/bash
# Runs one Windows program under Wine with what a test asks for:
#   winrun.sh --root DIR --arch 32|64 [--winver VER] [--locale LANG] -- PROGRAM [ARGS...]
# The Windows version is set for that program name only (AppDefaults), so tests
# that share a prefix do not disturb each other.
set -eu
root= arch=64 winver=win7 locale=en_US.UTF-8
while [ $# -gt 0 ]; do
  case $1 in
    --root) root=$2; shift 2;;
    --arch) arch=$2; shift 2;;
    --winver) winver=$2; shift 2;;
    --locale) locale=$2; shift 2;;
    --) shift; break;;
    *) echo "winrun: unknown option $1" >&2; exit 2;;
  esac
done
prog=$1; shift
. "$(dirname "$0")/wine_env.sh"
# A 32-bit program needs a machine that runs 32-bit code; the 64-bit build runs anywhere.
if [ "$(kv_pe_bits "$prog")" = 32 ] || [ "$arch" = 32 ]; then "$(dirname "$0")/can_run_32bit.sh" || exit $?; fi
# The prefix's own virtual display, when the harness made one.
if [ -s "$root/display$arch" ]; then export DISPLAY=:$(cat "$root/display$arch"); fi
export WINEPREFIX=$root/p$arch WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="

export KORVEL_TEST_ARCH=$arch KORVEL_TEST_WINVER=$winver KORVEL_TEST_LOCALE=$locale
name=$(basename "$prog")
env LANG=$locale LC_ALL=$locale "$KV_WINE" reg add "HKCU\\Software\\Wine\\AppDefaults\\$name" /v Version /d "$winver" /f >/dev/null 2>&1
exec env LANG=$locale LC_ALL=$locale "$KV_WINE" "$prog" "$@"
