#!/bin/bash
# Checks each Windows program given: a PE32 (i386) image that imports only from
# the DLLs that every supported Windows takes from its system folder whatever
# lies beside the program (the list and why each is safe: CMakeLists.txt, at
# the link options), and none of the functions that Windows 98, 2000 or XP
# lack, so that it starts there (Wine has them all and cannot show this by
# running it). Every other library is bound at run time from the system folder.
set -u
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}
allowed='^(ADVAPI32|GDI32|KERNEL32|msvcrt|USER32)\.(dll|DLL)$'
newer='^(SetDefaultDllDirectories|SetDllDirectoryA|SetDllDirectoryW|AddDllDirectory|GetTickCount64|AddVectoredExceptionHandler|RemoveVectoredExceptionHandler|GetFileSizeEx|SetFilePointerEx|TryEnterCriticalSection|GetNativeSystemInfo|IsWow64Process|Wow64DisableWow64FsRedirection|CommandLineToArgvW|InitializeSRWLock|InitializeConditionVariable|FlsAlloc|GetModuleHandleExA|GetModuleHandleExW|InitOnceExecuteOnce|CreateSymbolicLinkA)$'
[ $# -gt 0 ] || { echo "usage: $0 PROGRAM..." >&2; exit 2; }
status=0
for exe in "$@"; do
  dump=$("$objdump" -p "$exe") || { echo "FAIL $exe: objdump failed"; status=1; continue; }
  grep -q 'file format pei-i386' <<<"$dump" || { echo "FAIL $exe: not a PE32 i386 image"; status=1; }
  grep -qE '^Magic[[:space:]]+010b' <<<"$dump" || { echo "FAIL $exe: not PE32"; status=1; }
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
