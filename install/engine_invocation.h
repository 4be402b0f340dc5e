#pragma once
// The driver-signing policy step of the installation run.
#include <windows.h>

// Sets the "Policy" value of the "Driver Signing" keys of the current user and
// of the machine to 0 where those keys exist; creates nothing. Returns the
// machine key's registry status.
LONG ClearDriverSigningPolicy();
