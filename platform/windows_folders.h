#pragma once
// The Windows folders the program works in, derived in one place.
#include <string>

// The Windows folder, as the system reports it, into a 256-byte buffer.
void ReadWindowsFolder(char (&folder)[256]);
// The INF folder of a Windows folder, with its closing backslash.
std::string InfFolderOf(const std::string& windowsFolder);
// The native system folder, with its closing backslash: System32, which a
// 32-bit program on 64-bit Windows reaches only through Sysnative (System32
// itself is redirected to SysWOW64 for it).
std::string NativeSystemFolderOf(const std::string& windowsFolder);
// The drivers folder of the native system folder, with its closing backslash.
std::string DriversFolderOf(const std::string& windowsFolder);
// The native program files folder, without a closing backslash ("C:\Program
// Files" on 64-bit Windows for both builds, so that whichever build installed,
// the program's own folder is the same); empty when the system names none.
std::string ProgramFilesFolder();
