#pragma once
// Start-up of a program as a user sees it: from process creation to its first
// dialog on screen.
#include <windows.h>
#include <string>

namespace bench {

// Milliseconds from CreateProcess of `exe` (started in `dir`) until a dialog
// of that process is visible; negative when none showed within `timeoutMs` or
// the process ended first. The process is terminated afterwards either way.
double TimeToFirstPanel(const std::string& exe, const std::string& dir, DWORD timeoutMs);

} // namespace bench
