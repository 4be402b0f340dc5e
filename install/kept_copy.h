#pragma once
// The copy of the program that Programs and Features starts to remove the
// driver. It is kept in a folder of its own under the program files folder,
// with the deletion INF it needs, laid out as in the driver package (the
// deletion INF under its parked name):
//   <kept folder>\<program>.exe
//   <kept folder>\Korvel64.exe     beside the 32-bit program where it hands over to it
//   <kept folder>\DriverDEL\Vexo_USBdrvDEL.___               32-bit Windows
//   <kept folder>\64BIT\DriverDEL\Vexo_USBdrvDEL64_10_02.___  64-bit Windows
#include <windows.h>
#include <string>
#include <vector>

// The running program's own file; empty when the system cannot name it.
std::string RunningProgramFile();
// The bytes a file takes; 0 when it is not there.
ULONGLONG FileBytes(const std::string& path);

// The kept folder, without a closing backslash; empty when the system names
// no program files folder.
std::string KeptFolder();
bool KeptFolderExists();

struct KeptCopy {
    std::string program;  // the kept program's full path
    ULONGLONG bytes = 0;  // what the kept files take
};
// Copies the running program (`programPath`) and the deletion INF of this
// Windows' bitness from the package in `appDir` into the kept folder,
// replacing what an earlier installation kept there, the other build's
// program included. A package without a deletion INF keeps none. Answers
// ERROR_SUCCESS, or why the copy could not be made.
DWORD KeepProgramCopy(const std::string& programPath, const std::string& appDir, KeptCopy& kept);

// One file or folder of the kept copy, as its removal went.
struct KeptRemoval {
    std::string path;
    bool scheduled = false;       // deleted when Windows next starts
    DWORD error = ERROR_SUCCESS;  // why it stays
};
// Deletes what an installation keeps in the kept folder (its programs and
// deletion INFs, nothing else), then the folders once they are empty. The
// running program (`runningProgram`) cannot delete its own file: that file
// and the folders above it are deleted at the next restart, in that order.
// A missing kept folder gives nothing.
std::vector<KeptRemoval> RemoveKeptCopy(const std::string& runningProgram);
