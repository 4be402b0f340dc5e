#pragma once
#include <windows.h>
#include <string>

// The program's message box: caption is the executable's base name; a box asked
// for without an icon gets the warning icon (OK, OK/Cancel) or the question icon
// (Yes/No, Yes/No/Cancel). The owner is the thread's active window, if any.
int KvMessageBox(const std::string& text, UINT type = MB_OK);
// The icon flags that KvMessageBox adds to a box type.
UINT KvDefaultIcon(UINT type);
