#!/bin/bash
# Developer entry point on a fresh Debian 12 machine (run as root).
#   tools/korvel.sh run    install what is needed, build the program and the two
#                          tools the run needs (nothing else, no tests), run it
#                          under Wine on 64-bit Windows 10 beside the sample driver
#                          package, through a successful installation (tools/demo.sh;
#                          --wine-limited: without the planted logger device, as far
#                          as Wine alone gets; other tools/demo.sh options such as
#                          --winver win7 follow): the 32-bit Korvel.exe where this
#                          machine runs 32-bit code, else the native Korvel64.exe
#   tools/korvel.sh test   install what is needed, build both programs (32-bit in
#                          build/, native 64-bit in build64/), run every test of
#                          each build, then the host tests (tests/host/run.sh) and
#                          the fuzz programs for a bounded time (tests/fuzz/run.sh);
#                          ends with one line per build: its Windows-level tests
#                          run and passed. Where this machine cannot execute 32-bit
#                          code, the 32-bit cases that only the 32-bit program shows
#                          (tests/guest/ci_subset.txt) run in the emulated PC of
#                          test32, whose image is built beside the native work
#   tools/korvel.sh test32 install what is needed, build the 32-bit program and run
#                          its whole Windows-level suite: natively where this machine
#                          runs 32-bit code, else in an emulated 32-bit-capable PC
#                          (tests/guest/run.sh; KORVEL_FORCE_GUEST=1 takes that way
#                          anywhere); arguments after test32 go to ctest, e.g.
#                          -R 'e2e_smoke' for a subset
#   tools/korvel.sh dist   install what is needed, build the release zip in dist/,
#                          signed when a key is given (tools/dist.sh)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVEL_BUILD:-$top/build}
build64=${KORVEL_BUILD64:-$top/build64}
packages=(cmake ninja-build g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 googletest wine wine32 wine64
          xvfb xauth imagemagick fonts-wqy-microhei python3-fonttools
          clang-14 libclang-rt-14-dev python3 osslsigncode openssl unzip
          qemu-system-x86 debootstrap e2fsprogs)

# What `run` needs: a compiler, CMake and Ninja, Wine, a virtual display and the
# screenshot and font tools of tools/demo.sh.
run_packages=(cmake ninja-build g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 googletest wine wine32 wine64
              xvfb xauth imagemagick fonts-wqy-microhei python3-fonttools)

# install_packages [PACKAGE...]: those given, or every package of the commands.
install_packages() {
  local missing=() wanted=("$@")
  [ ${#wanted[@]} -gt 0 ] || wanted=("${packages[@]}")
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "== installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

# build DIR TOOLCHAIN [cmake options]
build() {
  local dir=$1 toolchain=$2
  shift 2
  cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$top/cmake/$toolchain.cmake" "$@" >/dev/null
  ninja -C "$dir" -j"$(nproc)"
}
build_both() {
  build "$build64" mingw-x86_64
  # The 32-bit build starts the release that the 64-bit build's tests made and signed.
  build "$build" mingw-i686 -DKORVEL_RELEASE_DIR="$build64/release"
}

# The build this machine runs: the 32-bit one where it executes 32-bit code.
runnable_build() {
  if "$top/tests/harness/can_run_32bit.sh" 2>/dev/null; then echo "$build"; else echo "$build64"; fi
}

# Only what tools/demo.sh starts: the program, the UI driver that walks it and
# the helper that plants the logger's device; no test is built.
build_for_run() {
  local dir toolchain
  dir=$(runnable_build)
  if [ "$dir" = "$build" ]; then toolchain=mingw-i686; else toolchain=mingw-x86_64; fi
  cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$top/cmake/$toolchain.cmake" >/dev/null
  ninja -C "$dir" -j"$(nproc)" Korvel uidriver_cli demodevice
}

# Runs one build's tests; its JUnit report goes to DIR/ctest.xml (DIR/$KORVEL_JUNIT).
run_tests() {
  local dir=$1
  shift
  echo "== tests of $(basename "$dir")"
  (cd "$dir" && xvfb-run -a -s "-screen 0 1280x1024x24" \
     ctest --output-on-failure -j2 --timeout 900 --output-junit "$dir/${KORVEL_JUNIT:-ctest.xml}" "$@")
}

# Where 32-bit code cannot run here: the guest image, built (when not cached)
# in the background while the native builds run.
guest_log=${TMPDIR:-/tmp}/korvel-guest-prepare.log
guest_out=${TMPDIR:-/tmp}/korvel-guest-subset.log
guest_prepare=
start_guest_prepare() {
  "$top/tests/harness/can_run_32bit.sh" 2>/dev/null && return
  bash "$top/tests/guest/run.sh" --prepare >"$guest_log" 2>&1 &
  guest_prepare=$!
}

# The 32-bit cases that only the 32-bit program shows (run.sh waits for the
# image the preparation is building).
guest_subset() {
  local names
  names=$(grep -v '^#' "$top/tests/guest/ci_subset.txt" | paste -sd'|')
  echo "== the 32-bit cases only the 32-bit program shows, in the emulated PC"
  bash "$top/tests/guest/run.sh" "$build" -R "^($names)\$"
}

test_all() {
  local status=0 guest=
  run_tests "$build64" || status=1
  if [ -n "$guest_prepare" ]; then
    # The emulated PC starts once the native Windows-level tests are over:
    # beside them, both starve of CPU and a panel can miss its time. Its boot
    # and its prefixes overlap the host tests and fuzzing below.
    guest_subset >"$guest_out" 2>&1 &
    guest=$!
  fi
  if [ -n "$guest" ]; then
    # Of the 32-bit build only the tests that start no Windows program run
    # here; its Windows-level line comes from the guest.
    KORVEL_JUNIT=ctest-host.xml run_tests "$build" -LE windows -E '^prefixes_' || status=1
    "$top/tests/harness/windows_summary.py" "64-bit build" "$build64" || status=1
  else
    run_tests "$build" || status=1
    "$top/tests/harness/windows_summary.py" "64-bit build" "$build64" "32-bit build" "$build" ||
      status=1
  fi
  "$top/tests/host/run.sh" || status=1
  "$top/tests/fuzz/run.sh" 30 || status=1
  if [ -n "$guest" ]; then
    wait "$guest_prepare" || { echo "== the guest image could not be built"; status=1; }
    cat "$guest_log"
    wait "$guest" || status=1
    cat "$guest_out"
  fi
  return $status
}

test32() {
  build "$build" mingw-i686
  if [ -z "${KORVEL_FORCE_GUEST:-}" ] && "$top/tests/harness/can_run_32bit.sh" 2>/dev/null; then
    echo "== this machine runs 32-bit code: the 32-bit suite runs natively"
    local status=0
    run_tests "$build" "$@" || status=1
    local subset=()
    [ $# = 0 ] || subset=(--subset)
    "$top/tests/harness/windows_summary.py" "${subset[@]}" "32-bit build" "$build" || status=1
    return $status
  fi
  exec bash "$top/tests/guest/run.sh" "$build" "${@}"
}

case "${1:-}" in
  test32) install_packages; test32 "${@:2}" ;;
  run) install_packages "${run_packages[@]}"; build_for_run; exec "$top/tools/demo.sh" "$(runnable_build)" "${@:2}" ;;
  test) install_packages; start_guest_prepare; build_both; test_all ;;
  dist) install_packages; exec "$top/tools/dist.sh" "${@:2}" ;;
  *) echo "usage: $0 run [--wine-limited]|test|test32|dist" >&2; exit 2 ;;
esac
