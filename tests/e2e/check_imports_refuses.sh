#!/bin/bash
# The import check itself: run on PROGRAM it must fail, with a FAIL line
# matching each PATTERN (extended regular expressions, case ignored).
#   check_imports_refuses.sh PROGRAM PATTERN...
set -u
[ $# -ge 2 ] || { echo "usage: $0 PROGRAM PATTERN..." >&2; exit 2; }
program=$1; shift
if out=$("$(dirname "$0")/check_imports.sh" "$program"); then
  echo "$out"
  echo "the import check passed $program"
  exit 1
fi
echo "$out"
status=0
for pattern in "$@"; do
  grep -qiE "^FAIL .*$pattern" <<<"$out" || { echo "no FAIL line matches: $pattern"; status=1; }
done
exit $status
