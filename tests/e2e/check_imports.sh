#!/bin/bash
# Checks each Windows program given: a PE32 (i386) or PE32+ (x86-64) image,
# for the 32-bit and the native 64-bit build, that imports only from
# the DLLs that every supported Windows takes from its system folder whatever
# lies beside the program (the list and why each is safe: CMakeLists.txt, at
# the link options), and none of the functions that Windows 98, 2000 or XP
# lack, so that it starts there (Wine has them all and cannot show this by
# running it). Every other library is bound at run time from the system folder.
set -u
allowed='^(ADVAPI32|GDI32|KERNEL32|msvcrt|USER32)\.(dll|DLL)$'
newer='^(SetDefaultDllDirectories|SetDllDirectoryA|SetDllDirectoryW|AddDllDirectory|GetTickCount64|AddVectoredExceptionHandler|RemoveVectoredExceptionHandler|GetFileSizeEx|SetFilePointerEx|TryEnterCriticalSection|GetNativeSystemInfo|IsWow64Process|Wow64DisableWow64FsRedirection|CommandLineToArgvW|InitializeSRWLock|InitializeConditionVariable|FlsAlloc|GetModuleHandleExA|GetModuleHandleExW|InitOnceExecuteOnce|CreateSymbolicLinkA)$'
[ $# -gt 0 ] || { echo "usage: $0 PROGRAM..." >&2; exit 2; }
status=0
for exe in "$@"; do
  # The PE header's machine field tells the build (0x8664: x86-64).
  pe=$(od -An -tu4 -j60 -N4 "$exe" 2>/dev/null | tr -d ' ')
  machine=$(od -An -tx2 -j$((${pe:-0} + 4)) -N2 "$exe" 2>/dev/null | tr -d ' ')
  if [ "$machine" = 8664 ]; then
    objdump=x86_64-w64-mingw32-objdump format=pei-x86-64 magic=020b kind=PE32+
  else
    objdump=i686-w64-mingw32-objdump format=pei-i386 magic=010b kind=PE32
  fi
  dump=$("$objdump" -p "$exe") || { echo "FAIL $exe: objdump failed"; status=1; continue; }
  grep -q "file format $format" <<<"$dump" || { echo "FAIL $exe: not a $format image"; status=1; }
  grep -qE "^Magic[[:space:]]+$magic" <<<"$dump" || { echo "FAIL $exe: not $kind"; status=1; }
  dlls=$(awk '/DLL Name:/ {print $3}' <<<"$dump")
  # An image whose imports could not be read would pass every check below.
  [ -n "$dlls" ] || { echo "FAIL $exe: no import read"; status=1; continue; }
  while read -r dll; do
    [[ $dll =~ $allowed ]] || { echo "FAIL $exe imports from $dll, which is not loaded from the system folder for sure"; status=1; }
  done <<<"$dlls"
  functions=$(awk '/DLL Name:/ {d=1} /^\t+[0-9a-f]+\t/ && NF>=3 {print $3}' <<<"$dump")
  [ -n "$functions" ] || { echo "FAIL $exe: no imported function read"; status=1; continue; }
  while read -r fn; do
    [[ $fn =~ $newer ]] && { echo "FAIL $exe imports $fn, which older Windows lack"; status=1; }
  done <<<"$functions"
  echo "checked $exe: $(tr '\n' ' ' <<<"$dlls")"
done
exit $status
