#!/bin/bash
# Exits 0 when this machine can execute 32-bit x86 programs, which Wine's
# loader for 32-bit Windows programs is. Some virtual machines run a kernel
# without 32-bit emulation: every such program then fails with "Exec format
# error", Wine cannot start any Windows program of ours, and the tests that
# need one are reported as skipped (exit 77) instead of failing one by one.
loader=/lib/ld-linux.so.2
[ -e "$loader" ] || exit 0   # no 32-bit runtime at all: let Wine itself fail
out=$("$loader" --version 2>&1) && exit 0
if grep -q 'Exec format error' <<<"$out"; then
  echo "SKIPPED: this machine's kernel cannot execute 32-bit programs (no IA32 emulation), so Wine cannot run the 32-bit Windows programs under test" >&2
  exit 77
fi
exit 0
