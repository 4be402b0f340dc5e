#pragma once
// The 32-bit program on x64 Windows hands the whole run to the native
// Korvel64.exe beside it: the same command line, the same current folder; it
// waits for it and ends with its exit code. Nothing else happens in the
// 32-bit process (no guard, no panel, no log), so one instance and one log
// remain. Where the native program is not there, or cannot be started, the
// 32-bit program runs as before.
#include <windows.h>

// True when the run was handed over and has ended; `exitCode` is then the
// native program's.
bool RunHandedOver(DWORD& exitCode);
