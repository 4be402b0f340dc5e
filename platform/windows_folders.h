#pragma once
// The Windows folders the program works in, derived in one place.
#include <string>

// The Windows folder, as the system reports it, into a 256-byte buffer.
void ReadWindowsFolder(char (&folder)[256]);
// The INF folder of a Windows folder, with its closing backslash.
std::string InfFolderOf(const std::string& windowsFolder);
// The native system folder, with its closing backslash. This is a 32-bit
// program: on 64-bit Windows the native System32 is reached only through
// Sysnative (System32 itself is redirected to SysWOW64).
std::string NativeSystemFolderOf(const std::string& windowsFolder);
// The drivers folder of the native system folder, with its closing backslash.
std::string DriversFolderOf(const std::string& windowsFolder);
