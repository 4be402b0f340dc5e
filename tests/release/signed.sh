#!/bin/bash
# The signed release: tools/dist.sh, given a throw-away code-signing
# certificate (issued by a throw-away CA), signs both builds of both programs
# with Authenticode, SHA-256; the signatures verify against that CA and no
# other, one changed byte breaks them, the resources are untouched, and the
# password shows nowhere. A wrong password, a missing password or an
# unreachable time-stamp server make no release. Leaves the signed programs in
# RELEASE/signed/Korvel.exe and RELEASE/signed/Korvel64.exe for the tests that
# start them under Wine.
# Builds nothing: it reuses the build of RELEASE/a (the fixture).
#   signed.sh RELEASE
set -uo pipefail
release=$1
a=$release/a work=$release/signed
rm -rf "$work" && mkdir -p "$work/keys"
status=0
fail() { echo "FAIL   $*"; status=1; }

# --- the throw-away keys; the password lives in this process's environment only
export KORVEL_SIGN_PASSWORD
KORVEL_SIGN_PASSWORD=$(openssl rand -hex 16)
keys=$work/keys
(
  cd "$keys" &&
  openssl req -x509 -newkey rsa:2048 -keyout ca.key -passout env:KORVEL_SIGN_PASSWORD -out ca.pem -days 2 \
    -subj "/CN=Korvel test CA" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" &&
  openssl req -newkey rsa:2048 -keyout signer.key -passout env:KORVEL_SIGN_PASSWORD -out signer.csr \
    -subj "/CN=Korvel test signer/O=Korvel tests" &&
  printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' > signer.ext &&
  openssl x509 -req -in signer.csr -CA ca.pem -CAkey ca.key -passin env:KORVEL_SIGN_PASSWORD -CAcreateserial \
    -out signer.pem -days 2 -extfile signer.ext &&
  openssl pkcs12 -export -inkey signer.key -in signer.pem -certfile ca.pem -out signer.p12 \
    -passin env:KORVEL_SIGN_PASSWORD -passout env:KORVEL_SIGN_PASSWORD &&
  # An unrelated CA, which must not vouch for the programs.
  openssl req -x509 -newkey rsa:2048 -nodes -keyout other.key -out other.pem -days 2 -subj "/CN=Other CA"
) >"$work/keys.log" 2>&1 || { cat "$work/keys.log"; echo "FAIL   no throw-away certificate"; exit 1; }

# tools/dist.sh of the fixture's sources into $work/NAME, output in $work/NAME.log;
# the other arguments are env's (settings, -u NAME first).
dist() {
  local name=$1
  shift
  env "$@" bash "$a/src/tools/dist.sh" --build "$a/build" --out "$work/$name" --commit-time "$(cat "$a/commit-time")" \
    >"$work/$name.log" 2>&1
}
no_password_in() {
  if grep -qF -- "$2" "$work/$1.log"; then fail "$1: the password shows in the output of dist.sh"; fi
}

# --- refused signings: no zip, no password in the output
dist nopass -u KORVEL_SIGN_PASSWORD KORVEL_SIGN_PKCS12="$keys/signer.p12" &&
  fail "no password: dist.sh succeeded"
wrong=$(openssl rand -hex 16)
dist wrongpass KORVEL_SIGN_PKCS12="$keys/signer.p12" KORVEL_SIGN_PASSWORD="$wrong" &&
  fail "wrong password: dist.sh succeeded"
no_password_in wrongpass "$wrong"
dist badtimestamp KORVEL_SIGN_PKCS12="$keys/signer.p12" KORVEL_SIGN_TIMESTAMP=http://127.0.0.1:9/ &&
  fail "unreachable time-stamp server: dist.sh succeeded"
no_password_in badtimestamp "$KORVEL_SIGN_PASSWORD"
for name in nopass wrongpass badtimestamp; do
  ls "$work/$name"/*.zip >/dev/null 2>&1 && fail "$name: a zip was made"
done

# --- the signed release
if ! dist out KORVEL_SIGN_PKCS12="$keys/signer.p12"; then
  cat "$work/out.log"
  echo "FAIL   dist.sh with a key failed"
  exit 1
fi
no_password_in out "$KORVEL_SIGN_PASSWORD"
grep -q "signed (Authenticode, SHA-256)" "$work/out.log" || fail "dist.sh does not say it signed"
unzip -q "$work"/out/Korvel-*.zip -d "$work/unpacked" || fail "the signed zip does not unpack"
folder=$(ls -d "$work"/unpacked/Korvel-*)
(cd "$folder" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the signed files"

# The unsigned release of the same build.
unzip -q "$a"/out/Korvel-*.zip -d "$work/unsigned" || fail "the unsigned zip does not unpack"
unsigned_folder=$(ls -d "$work"/unsigned/Korvel-*)

# program | the binutils prefix of its build
programs=("Korvel.exe|i686-w64-mingw32" "osreg.exe|i686-w64-mingw32"
          "Korvel64.exe|x86_64-w64-mingw32" "osreg64.exe|x86_64-w64-mingw32")
listed=$(LC_ALL=C ls "$folder" | tr '\n' ' ')
[ "$listed" = "Korvel.exe Korvel64.exe README.txt SHA256SUMS osreg.exe osreg64.exe " ] ||
  fail "the signed release holds $listed"
for row in "${programs[@]}"; do
  IFS='|' read -r exe binutils <<<"$row"
  unsigned=$unsigned_folder/$exe signed=$folder/$exe
  if osslsigncode verify -in "$signed" -CAfile "$keys/ca.pem" >"$work/$exe.verify" 2>&1; then
    grep -Eq "^Message digest algorithm *: *SHA256" "$work/$exe.verify" || fail "$exe: not signed with SHA-256"
    grep -Eq "Subject *: */CN=Korvel test signer/O=Korvel tests" "$work/$exe.verify" ||
      fail "$exe: not signed by the test signer"
  else
    cat "$work/$exe.verify"
    fail "$exe: the signature does not verify against its CA"
  fi
  osslsigncode verify -in "$signed" -CAfile "$keys/other.pem" >/dev/null 2>&1 &&
    fail "$exe: verifies against an unrelated CA"
  osslsigncode verify -in "$unsigned" -CAfile "$keys/ca.pem" >/dev/null 2>&1 &&
    fail "$exe: the unsigned program verifies"
  # One byte changed, in the code and in the resources: the hash no longer matches.
  for section in .text .rsrc; do
    offset=$($binutils-objdump -h "$signed" | awk -v s="$section" '$2 == s { print $6 }')
    [ -n "$offset" ] || { fail "$exe: no $section section"; continue; }
    offset=$((0x$offset + 256))
    cp "$signed" "$work/changed.exe"
    byte=$(od -An -tu1 -j "$offset" -N 1 "$signed" | tr -d ' ')
    printf "\\$(printf '%03o' $(((byte + 1) % 256)))" | dd of="$work/changed.exe" bs=1 seek="$offset" conv=notrunc 2>/dev/null
    cmp -s "$signed" "$work/changed.exe" && { fail "$exe: the byte in $section did not change"; continue; }
    if osslsigncode verify -in "$work/changed.exe" -CAfile "$keys/ca.pem" >"$work/changed.verify" 2>&1; then
      fail "$exe: still verifies with a byte of $section changed"
    else
      grep -q "MISMATCH" "$work/changed.verify" || fail "$exe: a changed $section byte fails for another reason"
    fi
  done
done

# Every resource (the manifests; Korvel's version resource) is the unsigned program's.
for row in "${programs[@]}"; do
  IFS='|' read -r exe binutils <<<"$row"
  resources=$($binutils-windres -i "$folder/$exe" -O rc 2>&1)
  [ "$resources" = "$($binutils-windres -i "$unsigned_folder/$exe" -O rc 2>&1)" ] ||
    fail "the signed $exe's resources differ from the unsigned one's"
  grep -q 'RT_MANIFEST' <<<"$resources" || fail "the signed $exe has no manifest"
  case $exe in Korvel*)
    grep -q 'VALUE "FileDescription", "Vexo USB Driver Setup"' <<<"$resources" ||
      fail "the signed $exe has no version resource"
    cp "$folder/$exe" "$work/$exe"
  esac
done
[ $status = 0 ] && echo "signed and verified: $(cd "$folder" && ls)"
exit $status
