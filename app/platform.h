#pragma once
// What the program runs on: Windows identity code and name, bitness,
// administrator rights, and whether a data logger is plugged in.
#include <string>

int GetWindowsCode();
// The display name; `known` is false for codes without a name of their own.
std::string GetWindowsName(bool& known);
bool Is64BitWindows();
bool IsUserAdmin();
bool IsLoggerConnected();
void CloseLoggerHandle();
