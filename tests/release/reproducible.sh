#!/bin/bash
# Builds the release a second time, from another copy of the sources in another
# folder and later than the first (RELEASE/a, made by the fixture), and
# compares: the zip and every file in it (both builds of both programs among
# them) must be the same bytes.
#   reproducible.sh SRC RELEASE
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$1 release=$2
a=$release/a b=$release/b
zip=$(cd "$a/out" && ls Korvel-*.zip) || { echo "FAIL: no zip in $a/out"; exit 1; }
bash "$here/dist_copy.sh" "$src" "$b" >/dev/null || { echo "FAIL: the second build failed"; exit 1; }
[ -f "$b/out/$zip" ] || { echo "FAIL: no $zip from the second build"; exit 1; }
unzip -q "$a/out/$zip" -d "$a/unpacked" && unzip -q "$b/out/$zip" -d "$b/unpacked" ||
  { echo "FAIL: a zip does not unpack"; exit 1; }

status=0
folder=${zip%.zip}
paths=("out/$zip")
for file in Korvel.exe osreg.exe Korvel64.exe osreg64.exe README.txt SHA256SUMS; do
  paths+=("unpacked/$folder/$file")
done
for path in "${paths[@]}"; do
  if [ ! -f "$a/$path" ]; then
    echo "FAIL   $path: missing from the first build"
    status=1
  elif [ ! -f "$b/$path" ]; then
    echo "FAIL   $path: missing from the second build"
    status=1
  elif cmp -s "$a/$path" "$b/$path"; then
    echo "same   $path $(sha256sum < "$a/$path" | cut -d' ' -f1)"
  else
    echo "FAIL   $path differs between $a and $b; first differing bytes (offset, octal):"
    cmp -l "$a/$path" "$b/$path" | head -n 5
    status=1
  fi
done
rm -rf "$a/unpacked"
# Kept for a look when they differ.
[ $status = 0 ] && rm -rf "$b"
exit $status
