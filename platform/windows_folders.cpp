/*
 * Builds folder paths by joining fixed names to a given Windows folder, without checking that they
 * exist. The program files folder is read from the registry, then from the environment.
 */
#include "platform/windows_folders.h"
#include <windows.h>
#include "platform/native_registry.h"
#include "platform/process_kind.h"

void ReadWindowsFolder(char (&folder)[256])
{
    ::GetWindowsDirectoryA(folder, sizeof folder);
}

std::string InfFolderOf(const std::string& windowsFolder)
{
    return windowsFolder + "\\inf\\";
}

std::string NativeSystemFolderOf(const std::string& windowsFolder)
{
    return windowsFolder + (RunsUnderWow64() ? "\\Sysnative\\" : "\\System32\\");
}

std::string DriversFolderOf(const std::string& windowsFolder)
{
    return NativeSystemFolderOf(windowsFolder) + "Drivers\\";
}

std::string ProgramFilesFolder()
{
    std::string folder =
        NativeRegistryText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir");
    if (folder.empty()) {
        char value[MAX_PATH] = {};
        const DWORD length = ::GetEnvironmentVariableA("ProgramFiles", value, sizeof value);
        // A length of at least the buffer size is the size needed, not text copied, so a value
        // that is too long leaves `folder` empty.
        if (length > 0 && length < sizeof value) folder = value;
    }
    while (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder;
}
