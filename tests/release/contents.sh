#!/bin/bash
# What the unsigned release of RELEASE/a holds: one folder Korvel-<version>/
# with exactly the two programs as built (no time stamp in their PE headers),
# README.txt and SHA256SUMS; the version in the names is the one the version
# resource carries; every entry has the commit's time.
#   contents.sh SRC RELEASE
set -uo pipefail
src=$1 a=$2/a
status=0
fail() { echo "FAIL   $*"; status=1; }

zip=$(cd "$a/out" && ls Korvel-*.zip) || { echo "FAIL   no zip in $a/out"; exit 1; }
version=${zip#Korvel-}; version=${version%.zip}
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$a/out/$zip" -d "$unpacked" || fail "$zip does not unpack"
folder=$unpacked/Korvel-$version

listed=$(cd "$unpacked" && find . -type f | sort | tr '\n' ' ')
want="./Korvel-$version/Korvel.exe ./Korvel-$version/README.txt ./Korvel-$version/SHA256SUMS ./Korvel-$version/osreg.exe "
[ "$listed" = "$want" ] || fail "entries: $listed (want $want)"

for exe in Korvel.exe osreg.exe; do
  built=$(find "$a/build" -name "$exe" -not -path '*/CMakeFiles/*')
  cmp -s "$folder/$exe" "$built" || fail "$exe is not the program built ($built)"
done
(cd "$folder" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"
[ "$(cut -d' ' -f3 "$folder/SHA256SUMS" | tr '\n' ' ')" = "Korvel.exe osreg.exe README.txt " ] ||
  fail "SHA256SUMS lists $(cut -d' ' -f3 "$folder/SHA256SUMS" | tr '\n' ' ')"

# No link time in the PE headers.
for exe in Korvel.exe osreg.exe; do
  pe=$(od -An -tu4 -j 60 -N 4 "$folder/$exe" | tr -d ' ')
  stamp=$(od -An -tu4 -j $((pe + 8)) -N 4 "$folder/$exe" | tr -d ' ')
  [ "$stamp" = 0 ] || fail "$exe: PE header time stamp $stamp"
done

# The version resource of the program as built (osreg.exe has none).
rc=$(i686-w64-mingw32-windres -i "$folder/Korvel.exe" -O rc 2>/dev/null)
resource=$(sed -n 's/^ *PRODUCTVERSION *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)$/\1.\2.\3.\4/p' <<<"$rc")
[ "$resource" = "$version" ] || fail "Korvel.exe: version resource says '$resource', the release '$version'"
grep -q "VALUE \"ProductVersion\", \"$version\"" <<<"$rc" || fail "Korvel.exe: ProductVersion text is not $version"

head -n 1 "$folder/README.txt" | grep -q "^Korvel $version - " || fail "README.txt does not name $version"
[ "$(grep -c $'\r$' "$folder/README.txt")" = "$(wc -l < "$folder/README.txt")" ] ||
  fail "README.txt lines do not all end in CR LF"

# Every entry carries the commit's time (zip times are in 2-second steps).
epoch=$(git -C "$src" log -1 --format=%ct)
times=$(/usr/bin/python3 - "$a/out/$zip" <<'PY'
import calendar, sys, zipfile
print(" ".join(str(calendar.timegm(i.date_time + (0, 0, 0))) for i in zipfile.ZipFile(sys.argv[1]).infolist()))
PY
)
for t in $times; do
  [ $((epoch - t)) -ge 0 ] && [ $((epoch - t)) -le 1 ] || { fail "entry time $t, commit time $epoch"; break; }
done
[ $status = 0 ] && echo "release $zip: $listed"
exit $status
