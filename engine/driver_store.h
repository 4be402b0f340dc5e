#pragma once
// A driver package taken out of Windows' driver store. From Vista on, a
// package installed through a numbered INF copy (oemN.inf) also lies in the
// driver store, and Windows installs it again for the next device it fits:
// deleting the numbered copy as a file leaves it there. The setup library's
// uninstall of the copy takes both, forced, so that devices still installed
// from the package do not keep it.
#include <windows.h>
#include <string>

// `copyName` is the numbered copy's file name in the INF folder, without a
// folder. Answers ERROR_SUCCESS, ERROR_PROC_NOT_FOUND where the setup library
// has no such uninstall (bound at run time: Windows 2000 lacks it), or why
// it failed; a failure is also in the engine error text.
DWORD UninstallFromDriverStore(const std::string& copyName);
