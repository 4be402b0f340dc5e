#pragma once
// The kernel-driver services that run the driver's files, found by the file
// their image path names rather than by a service name: the driver package
// chooses the name, the file is the driver's own.
#include <windows.h>
#include <string>
#include <vector>

// The driver services whose image file is one of `fileNames` (a file name
// without folder, letter case ignored), in the order the service manager
// lists them. Empty also when the service manager cannot be asked.
std::vector<std::string> ServicesOfDriverFiles(const std::vector<std::string>& fileNames);

// Stops a service and deletes it. ERROR_SUCCESS: it is gone;
// ERROR_SERVICE_MARKED_FOR_DELETE: Windows deletes it at the next restart
// (it is still loaded); any other code: why it stays.
DWORD StopAndDeleteService(const std::string& name);
