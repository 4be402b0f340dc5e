#pragma once
// The system's own explanation of an error code.
#include <windows.h>
#include <string>

// As the system gives it (line end included); empty when it has none.
std::string SystemErrorText(DWORD code);
// On one line, without the line end; "error <code>" when the system has none.
std::string SystemErrorLine(DWORD code);
