#pragma once
// Windows' list of files to delete at the next restart
// (PendingFileRenameOperations, where MoveFileEx with MOVEFILE_DELAY_UNTIL_REBOOT
// writes). A removal puts the kept program, its folder and a driver file that
// Windows still holds on it; an installation before that restart puts the
// same paths back in place, and must take them off again, or Windows deletes
// the new installation at boot.
#include <windows.h>
#include <string>
#include <vector>

// Takes off the list every deletion of one of `files` and of `folders` or
// anything under them (letter case ignored; a 32-bit program's Sysnative is
// System32). Renames and deletions of other paths stay, in their order.
// Answers ERROR_SUCCESS (also when there is no list) or the registry status.
LONG TakeBackPendingDeletions(const std::vector<std::string>& files, const std::vector<std::string>& folders);
