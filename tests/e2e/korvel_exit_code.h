#pragma once
#include <windows.h>

// Korvel.exe's exit code: WinMain returns what the application object's
// ExitInstance returns once the launch sequence is over, and that is 0 however
// the launch ended (a panel left, a refusal, nothing to do, a finished run).
const DWORD kKorvelExitCode = 0;
