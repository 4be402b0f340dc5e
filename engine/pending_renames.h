#pragma once
// What Windows is to rename or delete the next time it starts: the file
// operations a program left for the restart (MoveFileEx with
// MOVEFILE_DELAY_UNTIL_REBOOT, a file queue replacing a file in use).
#include <string>

// The raw content of the session manager's pending file operations, empty
// when there are none. Two readings that differ mean an operation was added
// in between.
std::string PendingFileOperations();
