#include "platform/windows_folders.h"
#include <windows.h>
#include "platform/platform.h"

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
    return windowsFolder + (Is64BitWindows() ? "\\Sysnative\\" : "\\System32\\");
}

std::string DriversFolderOf(const std::string& windowsFolder)
{
    return NativeSystemFolderOf(windowsFolder) + "Drivers\\";
}
