#pragma once
// The driver's entry in Programs and Features: the key
// HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\VexoUSBDriver
// in the native registry view, so that on 64-bit Windows the list shows it
// as a 64-bit program's, whichever build wrote it.
#include <windows.h>
#include <string>

struct UninstallEntry {
    std::string displayName;
    std::string displayVersion;
    std::string publisher;
    std::string displayIcon;
    std::string installLocation;
    std::string uninstallString;
    std::string quietUninstallString;
    std::string installDate;  // "YYYYMMDD", the day of the installation
    std::string comments;     // the version of the program that installed
    std::string urlInfoAbout;
    DWORD estimatedSizeKb = 0;
};

// The entry's key path under HKEY_LOCAL_MACHINE.
std::string UninstallEntryKey();
// Writes the entry, with no modify and no repair button, in place of any
// earlier one; answers the registry status.
LONG WriteUninstallEntry(const UninstallEntry& entry);
bool UninstallEntryExists();
// A text value of the entry ("DisplayName", ...); empty when there is none.
std::string UninstallEntryText(const char* name);
// Answers the registry status (ERROR_FILE_NOT_FOUND when there is no entry).
LONG DeleteUninstallEntry();
