#!/bin/bash
# Runs a 32-bit build's Windows-level tests in an emulated PC, for machines
# that cannot execute 32-bit code themselves (tools/korvel.sh test32 calls it).
#   run.sh BUILD_DIR [ctest arguments, e.g. -R REGEX]
#   run.sh --prepare  only builds the image when it is not cached (the test
#                     command starts this early, beside the native work)
# The guest is a Debian 12 amd64 system (image.sh, cached outside the clone,
# keyed by the hash of image.sh and init.sh) booted once under QEMU's TCG. The
# source tree and the build reach it on an ext4 disk image at the same absolute
# paths (ctest's files name them); the Wine prefixes live on a second, kept disk
# image. ctest's JUnit report comes back to BUILD_DIR/ctest.xml.
# Environment:
#   KORVEL_GUEST_CACHE    where images are kept (default /var/cache/korvel-guest)
#   KORVEL_TIMEOUT_SCALE  factor for every test timeout in the guest (default 5)
#   KORVEL_GUEST_MEM      guest memory (default 4G)
set -euo pipefail
prepare_only=
if [ "${1:-}" = --prepare ]; then prepare_only=1; else build=$(cd "$1" && pwd); fi
shift
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
scale=${KORVEL_TIMEOUT_SCALE:-5}
cache_root=${KORVEL_GUEST_CACHE:-/var/cache/korvel-guest}
key=$(cat "$here/image.sh" "$here/init.sh" | sha256sum | cut -c1-16)
cache=$cache_root/$key

now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f s", b - a }'; }
declare -a times=()

for p in qemu-system-x86 e2fsprogs; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$p" >/dev/null
done

mkdir -p "$cache"
# One run at a time per image: the prefix disk is shared by every run.
exec 9>"$cache/lock"
flock 9

if [ ! -f "$cache/root.img" ]; then
  echo "== guest: building the image in $cache (about 10 minutes)"
  t0=$(now)
  bash "$here/image.sh" "$cache"
  times+=("image build: $(elapsed "$t0" "$(now)")")
else
  times+=("image build: cached ($cache)")
fi
if [ -n "$prepare_only" ]; then printf '   %s\n' "${times[@]}"; exit 0; fi

# Prefixes are kept per build folder, as they are natively (BUILD_DIR/wine).
prefixes=$cache/prefixes-$(printf '%s' "$build" | sha256sum | cut -c1-12).img
[ -f "$prefixes" ] || mkfs.ext4 -q -L korvel-prefixes "$prefixes" 12G >/dev/null

# The work disk: the source tree and the build at their own paths, without the
# history, the build folders' prefixes and other builds. Hard links make the
# staging copy cheap; mkfs copies the files into the image.
t0=$(now)
stage=$(mktemp -d "$cache/stage.XXXX")
work=$stage.img
cleanup() { rm -rf "$stage" "$work"; }
trap cleanup EXIT
link_tree() {   # SRC DEST [names to leave out]
  local src=$1 dest=$2 e skip
  shift 2
  mkdir -p "$dest"
  for e in "$src"/* "$src"/.[!.]*; do
    [ -e "$e" ] || continue
    skip=0
    for x in "$@"; do [ "$e" = "$x" ] && skip=1; done
    [ $skip = 1 ] && continue
    cp -al "$e" "$dest/" 2>/dev/null || cp -a "$e" "$dest/"
  done
}
others=()
for d in "$top"/build*; do [ -f "$d/CMakeCache.txt" ] && others+=("$d"); done
link_tree "$top" "$stage$top" "$top/.git" "$build" "${others[@]}"
link_tree "$build" "$stage$build" "$build/wine" "$build/ctest.xml" "$build/Testing"
rm -f "$stage$top/.git"
# A 32-bit build that starts the release the native build made and signed
# (KORVEL_RELEASE_DIR, outside this build) needs those programs as well.
release=$(sed -n 's/^KORVEL_RELEASE_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")
if [ -n "$release" ] && compgen -G "$release/signed/*.exe" >/dev/null; then
  mkdir -p "$stage$release/signed"
  cp -al "$release"/signed/*.exe "$stage$release/signed/" 2>/dev/null || cp -a "$release"/signed/*.exe "$stage$release/signed/"
fi
cat >"$stage/korvel-job.sh" <<EOF
$(ctest_args=("$@"); declare -p top build scale ctest_args)
$(sed -n '/^# --- guest job ---$/,$p' "$0")
EOF
size=$(du -sm "$stage" | cut -f1)
mkfs.ext4 -q -L korvel-work -d "$stage" "$work" $((size * 12 / 10 + 2048))M >/dev/null
times+=("work disk: $(elapsed "$t0" "$(now)") (${size} MB)")

# The build's tests that start no Windows program run here.
echo "== host: the 32-bit build's tests that start no Windows program"
host_status=0
(cd "$build" && ctest --output-on-failure --no-tests=ignore -LE windows -E '^prefixes_' \
   --output-junit "$build/ctest-host.xml" "$@") || host_status=1

echo "== guest: booting (QEMU TCG), then ctest ${*:-(whole suite)} in $build, timeouts x$scale"
t0=$(now)
ready=$stage/ready
qemu-system-x86_64 -accel tcg,thread=multi -cpu max,-smap -smp 2 -m "${KORVEL_GUEST_MEM:-4G}" \
  -display none -monitor none -serial stdio -no-reboot -nic none \
  -kernel "$cache/vmlinuz" -initrd "$cache/initrd.img" \
  -append "root=/dev/vda rw console=ttyS0 quiet loglevel=3 init=/sbin/korvel-init panic=-1" \
  -drive file="$cache/root.img",if=virtio,format=raw,snapshot=on \
  -drive file="$work",if=virtio,format=raw \
  -drive file="$prefixes",if=virtio,format=raw </dev/null 2>&1 |
  while IFS= read -r line; do
    line=${line%$'\r'}
    [[ $line == *KORVEL-GUEST-READY* ]] && { now >"$ready"; continue; }
    printf '%s\n' "$line"
  done || true
t1=$(now)
if [ -s "$ready" ]; then
  times+=("boot: $(elapsed "$t0" "$(cat "$ready")")" "tests: $(elapsed "$(cat "$ready")" "$t1")")
else
  times+=("guest: $(elapsed "$t0" "$t1") (it never reached the tests)")
fi

# The results, read from the work disk without mounting it.
status=1
debugfs -R "dump /korvel-status $stage/status" "$work" >/dev/null 2>&1 || true
[ -s "$stage/status" ] && status=$(cat "$stage/status")
rm -f "$build/ctest.xml"
debugfs -R "dump $build/ctest.xml $build/ctest.xml" "$work" >/dev/null 2>&1 || true
mkdir -p "$build/Testing/Temporary"
debugfs -R "dump $build/Testing/Temporary/LastTest.log $build/Testing/Temporary/LastTest-guest.log" \
  "$work" >/dev/null 2>&1 || true

echo "== guest: times"
printf '   %s\n' "${times[@]}"
[ -s "$build/ctest.xml" ] || { echo "guest: no test report came back (ctest status $status)" >&2; exit 1; }
[ "$status" = 0 ] || echo "guest: ctest ended with status $status"
subset=()
[ $# = 0 ] || subset=(--subset)
"$top/tests/harness/windows_summary.py" "${subset[@]}" "32-bit build (in the guest)" "$build" || status=1
[ "$host_status" = 0 ] || echo "host: a test that starts no Windows program failed (ctest-host.xml)"
[ "$status" = 0 ] && [ "$host_status" = 0 ]
exit

# --- guest job ---
# Runs in the guest (init.sh) with the work disk on /mnt/work and the prefix
# disk on /mnt/prefixes.
set -u
mkdir -p "$top" && mount --bind "/mnt/work$top" "$top"
mkdir -p "$build/wine" && mount --bind /mnt/prefixes "$build/wine"
echo KORVEL-GUEST-READY
cd "$build"
# Timeouts sized for native speed: ctest's per-test ones, the default below,
# and the harness's and UI driver's waits (KORVEL_TIMEOUT_SCALE).
find . -name CTestTestfile.cmake -exec perl -pi -e \
  's/\bTIMEOUT "(\d+)"/"TIMEOUT \"" . ($1 * '"$scale"') . "\""/ge' {} +
export KORVEL_TIMEOUT_SCALE=$scale
start=$(date +%s)
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --output-on-failure -j2 --timeout $((900 * scale)) --output-junit "$build/ctest.xml" \
  -L windows "${ctest_args[@]}"
status=$?
echo "== guest: ctest took $(( $(date +%s) - start )) s"
exit $status
