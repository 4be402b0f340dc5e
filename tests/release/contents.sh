#!/bin/bash
# What the unsigned release of RELEASE/a holds: one folder Korvel-<version>/
# with exactly both builds of the two programs as built, README.txt and
# SHA256SUMS. Each program is an image of its build's kind (PE32 i386 for
# Korvel.exe and osreg.exe, PE32+ x86-64 for Korvel64.exe and osreg64.exe),
# has no time stamp in its PE header and a manifest whose every
# processorArchitecture is its build's (Windows gives a program only the
# assemblies of its own architecture, and ignores a .local folder only for a
# program with a manifest). The version in the names is the one the version
# resource of both Korvel programs carries; every entry has the commit's time.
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

# program | build | PE machine | optional header magic | manifest architecture | windres that reads it
programs=(
  "Korvel.exe|32|332|267|x86|i686-w64-mingw32-windres"
  "osreg.exe|32|332|267|x86|i686-w64-mingw32-windres"
  "Korvel64.exe|64|34404|523|amd64|x86_64-w64-mingw32-windres"
  "osreg64.exe|64|34404|523|amd64|x86_64-w64-mingw32-windres"
)
names=(README.txt SHA256SUMS)
for row in "${programs[@]}"; do names+=("${row%%|*}"); done
listed=$(cd "$unpacked" && find . -type f | sort | tr '\n' ' ')
want=$(printf "./Korvel-$version/%s\n" "${names[@]}" | sort | tr '\n' ' ')
[ "$listed" = "$want" ] || fail "entries: $listed (want $want)"

(cd "$folder" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"
[ "$(cut -d' ' -f3 "$folder/SHA256SUMS" | tr '\n' ' ')" = "Korvel.exe osreg.exe Korvel64.exe osreg64.exe README.txt " ] ||
  fail "SHA256SUMS lists $(cut -d' ' -f3 "$folder/SHA256SUMS" | tr '\n' ' ')"

# The processorArchitecture values of a program's manifest, one a line (windres
# writes the resource as quoted lines with doubled quotes).
manifest_architectures() {
  sed -n '/^1 24 \/\* RT_MANIFEST \*\//,/^END$/p' <<<"$1" |
    sed -n 's/^ *"\(.*\)"$/\1/p' | sed 's/\\n$//; s/""/"/g' | tr -d '\n' |
    grep -o 'processorArchitecture="[^"]*"' | sed 's/.*="\(.*\)"/\1/'
}

for row in "${programs[@]}"; do
  IFS='|' read -r exe bits machine magic arch windres <<<"$row"
  file=$folder/$exe
  [ -f "$file" ] || continue
  built=$(find "$a/build/$bits" -name "$exe" -not -path '*/CMakeFiles/*')
  cmp -s "$file" "$built" || fail "$exe is not the program built in $a/build/$bits ($built)"

  # The image's kind, and no link time in its PE header.
  pe=$(od -An -tu4 -j 60 -N 4 "$file" | tr -d ' ')
  [ "$(od -An -tu2 -j "$pe" -N 2 "$file" | tr -d ' ')" = 17744 ] || { fail "$exe: no PE signature"; continue; }
  got=$(od -An -tu2 -j $((pe + 4)) -N 2 "$file" | tr -d ' ')
  [ "$got" = "$machine" ] || fail "$exe: PE machine $got, want $machine ($bits-bit)"
  got=$(od -An -tu2 -j $((pe + 24)) -N 2 "$file" | tr -d ' ')
  [ "$got" = "$magic" ] || fail "$exe: optional header magic $got, want $magic ($bits-bit)"
  stamp=$(od -An -tu4 -j $((pe + 8)) -N 4 "$file" | tr -d ' ')
  [ "$stamp" = 0 ] || fail "$exe: PE header time stamp $stamp"

  rc=$($windres -i "$file" -O rc 2>/dev/null) || { fail "$exe: $windres cannot read its resources"; continue; }
  architectures=$(manifest_architectures "$rc" | sort -u | tr '\n' ' ')
  [ "$architectures" = "$arch " ] || fail "$exe: manifest processorArchitecture '${architectures% }', want '$arch'"

  # The version resource (osreg has none).
  case $exe in Korvel*)
    resource=$(sed -n 's/^ *PRODUCTVERSION *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)$/\1.\2.\3.\4/p' <<<"$rc")
    [ "$resource" = "$version" ] || fail "$exe: version resource says '$resource', the release '$version'"
    grep -q "VALUE \"ProductVersion\", \"$version\"" <<<"$rc" || fail "$exe: ProductVersion text is not $version"
  esac
done

head -n 1 "$folder/README.txt" | grep -q "^Korvel $version - " || fail "README.txt does not name $version"
# Both programs lie side by side, and the 32-bit one hands its run to the
# 64-bit one on 64-bit Windows: the user may start either.
grep -q "^Start either Korvel: on 64-bit Windows (x64) Korvel.exe hands the whole run" "$folder/README.txt" ||
  fail "README.txt does not tell users that they may start either program"
[ "$(grep -c $'\r$' "$folder/README.txt")" = "$(wc -l < "$folder/README.txt")" ] ||
  fail "README.txt lines do not all end in CR LF"

# Every entry carries the commit's time (zip times are in 2-second steps).
epoch=$(git -c safe.directory="$src" -C "$src" log -1 --format=%ct)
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
