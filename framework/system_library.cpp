#include "framework/system_library.h"
#include <string>

HMODULE LoadSystemLibrary(const char* name)
{
    char folder[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    std::string path(folder);
    if (path.back() != '\\') path += '\\';
    path += name;
    // With a full path, the altered search order looks for the library's own
    // imports in its folder (the system folder) before anywhere else; the
    // plain order would look in the program's folder first. Every Windows
    // from 95 and NT 3.1 on knows the flag.
    return g_Win.LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

void RestrictLibrarySearch()
{
    // Looked up by name: Windows 98, NT 4, 2000 and XP before SP1 lack one or
    // both, and a static import of either would stop the program from starting.
    const HMODULE kernel = ::GetModuleHandleA("kernel32.dll");
    decltype(&::SetDefaultDllDirectories) setDefault = nullptr;
    if (BindEntry(setDefault, kernel, "SetDefaultDllDirectories")) setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
    decltype(&::SetDllDirectoryA) setDirectory = nullptr;
    if (BindEntry(setDirectory, kernel, "SetDllDirectoryA")) setDirectory("");
}
