#!/bin/bash
# Checks each Windows program given: a PE32 (i386) image that imports only from
# Windows' own DLLs, and none of the functions that Windows 98, 2000 or XP lack,
# so that it starts there (Wine has them all and cannot show this by running it).
set -u
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}
allowed='^(ADVAPI32|COMCTL32|GDI32|KERNEL32|msvcrt|SETUPAPI|SHELL32|USER32)\.(dll|DLL)$'
newer='^(GetTickCount64|AddVectoredExceptionHandler|RemoveVectoredExceptionHandler|GetFileSizeEx|SetFilePointerEx|TryEnterCriticalSection|GetNativeSystemInfo|IsWow64Process|Wow64DisableWow64FsRedirection|CommandLineToArgvW|InitializeSRWLock|InitializeConditionVariable|FlsAlloc|GetModuleHandleExA|GetModuleHandleExW|InitOnceExecuteOnce|CreateSymbolicLinkA)$'
status=0
for exe in "$@"; do
  dump=$("$objdump" -p "$exe") || { echo "FAIL $exe: objdump failed"; status=1; continue; }
  grep -q 'file format pei-i386' <<<"$dump" || { echo "FAIL $exe: not a PE32 i386 image"; status=1; }
  grep -qE '^Magic[[:space:]]+010b' <<<"$dump" || { echo "FAIL $exe: not PE32"; status=1; }
  dlls=0 functions=0
  while read -r dll; do
    dlls=$((dlls + 1))
    [[ $dll =~ $allowed ]] || { echo "FAIL $exe imports from $dll"; status=1; }
  done < <(awk '/DLL Name:/ {print $3}' <<<"$dump")
  while read -r fn; do
    functions=$((functions + 1))
    [[ $fn =~ $newer ]] && { echo "FAIL $exe imports $fn, which older Windows lack"; status=1; }
  done < <(awk '/DLL Name:/ {d=1} /^\t+[0-9a-f]+\t/ && NF>=3 {print $3}' <<<"$dump")
  # An unreadable or unfamiliar import table must not pass as an empty one.
  ((dlls && functions)) || { echo "FAIL $exe: no import read ($dlls DLLs, $functions functions)"; status=1; }
  echo "checked $exe: $(awk '/DLL Name:/ {print $3}' <<<"$dump" | tr '\n' ' ')"
done
exit $status
