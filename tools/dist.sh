#!/bin/bash
# Builds the release a vendor hands to its customers: OUT/Korvel-<version>.zip
# holding the folder Korvel-<version>/ with both builds of both programs (the
# 32-bit Korvel.exe and osreg.exe, the native 64-bit Korvel64.exe and
# osreg64.exe), README.txt and SHA256SUMS.
#   tools/dist.sh [--build DIR] [--out DIR] [--commit-time SECONDS]
# DIR defaults: BUILD_DIST (or build-dist) and dist, in the source tree. The
# builds go to DIR/32 and DIR/64.
#
# The version is the PRODUCTVERSION of resources/version.rc. Unsigned, the zip
# and the programs are the same bytes for the same sources wherever and
# whenever they are built: zip entries carry the time of the commit
# (--commit-time, else SOURCE_DATE_EPOCH, else `git log -1 --format=%ct`).
#
# Signing (Authenticode, SHA-256, with osslsigncode) happens when these are set:
#   KORVEL_SIGN_PKCS12    the code-signing certificate and key, a PKCS#12 file
#   KORVEL_SIGN_PASSWORD  its password (handed to osslsigncode on its input,
#                         never on a command line, in a file or in the output)
#   KORVEL_SIGN_TIMESTAMP an RFC 3161 time-stamp server URL (optional; without
#                         it the signature holds only while the certificate is valid)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIST:-$top/build-dist}
out=$top/dist
epoch=
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2;;
    --out) out=$2; shift 2;;
    --commit-time) epoch=$2; shift 2;;
    *) echo "dist: unknown option $1" >&2; exit 2;;
  esac
done

rc=$top/resources/version.rc
version=$(sed -n 's/^ *PRODUCTVERSION *\([0-9]\+\) *, *\([0-9]\+\) *, *\([0-9]\+\) *, *\([0-9]\+\).*/\1.\2.\3.\4/p' "$rc")
description=$(sed -n 's/^ *VALUE *"FileDescription", *"\(.*\)".*/\1/p' "$rc")
if [ -z "$version" ]; then
  echo "dist: no PRODUCTVERSION in $rc" >&2
  exit 1
fi
[ -n "$epoch" ] || epoch=${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct 2>/dev/null || true)}
if [ -z "$epoch" ]; then
  echo "dist: no commit time (not a git checkout): give --commit-time" >&2
  exit 1
fi

# bits | toolchain | the programs it makes
builds=("32|mingw-i686|Korvel.exe osreg.exe" "64|mingw-x86_64|Korvel64.exe osreg64.exe")
programs=()
name=Korvel-$version
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=$stage/$name
mkdir -p "$folder"
for row in "${builds[@]}"; do
  IFS='|' read -r bits toolchain exes <<<"$row"
  echo "== building Korvel $version, $bits-bit (Release) in $build/$bits"
  cmake -S "$top" -B "$build/$bits" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$top/cmake/$toolchain.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DKORVEL_TESTS=OFF >/dev/null
  ninja -C "$build/$bits" -j "$(nproc)" Korvel osreg >/dev/null
  for exe in $exes; do
    built=$(find "$build/$bits" -name "$exe" -not -path '*/CMakeFiles/*')
    if [ "$(wc -l <<<"$built")" != 1 ] || [ ! -f "$built" ]; then
      echo "dist: not one $exe in $build/$bits: ${built:-none}" >&2
      exit 1
    fi
    cp "$built" "$folder/"
    programs+=("$exe")
  done
done
sed "s/@VERSION@/$version/g" "$top/tools/dist/README.txt" | sed 's/$/\r/' > "$folder/README.txt"

if [ -n "${KORVEL_SIGN_PKCS12:-}" ]; then
  if [ -z "${KORVEL_SIGN_PASSWORD+set}" ]; then
    echo "dist: KORVEL_SIGN_PKCS12 is set but KORVEL_SIGN_PASSWORD is not" >&2
    exit 1
  fi
  timestamp=()
  [ -n "${KORVEL_SIGN_TIMESTAMP:-}" ] && timestamp=(-ts "$KORVEL_SIGN_TIMESTAMP")
  for exe in "${programs[@]}"; do
    # printf is a shell builtin: the password reaches no command line.
    if ! printf '%s' "$KORVEL_SIGN_PASSWORD" |
         osslsigncode sign -pkcs12 "$KORVEL_SIGN_PKCS12" -readpass /dev/stdin -h sha256 -n "$description" \
                      "${timestamp[@]}" -in "$folder/$exe" -out "$folder/$exe.signed" >"$stage/sign.log" 2>&1; then
      echo "dist: signing $exe failed:" >&2
      cat "$stage/sign.log" >&2
      exit 1
    fi
    mv "$folder/$exe.signed" "$folder/$exe"
  done
  echo "== ${programs[*]} signed (Authenticode, SHA-256) with $KORVEL_SIGN_PKCS12${timestamp:+, time-stamped}"
else
  echo "== ${programs[*]} are UNSIGNED: Windows will name no publisher."
  echo "   To sign, set KORVEL_SIGN_PKCS12 and KORVEL_SIGN_PASSWORD (see README.md)."
fi

(cd "$folder" && sha256sum "${programs[@]}" README.txt > SHA256SUMS)
mkdir -p "$out"
zip=$(cd "$out" && pwd)/$name.zip
rm -f "$zip"
/usr/bin/python3 "$top/tools/dist/make_zip.py" "$zip" "$folder" "$epoch"
echo "== $zip"
sed 's/^/   /' "$folder/SHA256SUMS"
echo "   $(sha256sum "$zip" | cut -d' ' -f1)  $name.zip"
