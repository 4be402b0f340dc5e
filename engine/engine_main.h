#pragma once
// The engine's entry: an argument vector shaped like a program's command line
// (options, then action words) in, a status out.

enum : int { STATUS_SUCCESS = 0, STATUS_FAILURE = 1, STATUS_REBOOT_REQUIRED = 2 };

// Set when Windows asks for a restart or Ostrand stays busy during an
// installation; cleared at every entry and kept after the return, so a caller
// that got STATUS_FAILURE can still tell that a restart was requested.
extern bool g_bRebootRequired;

// Windows 98 and Me answer -1. The vector is not modified.
int RunEngineMain(int argc, char** argv);
