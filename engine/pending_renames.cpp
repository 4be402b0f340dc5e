#include "engine/pending_renames.h"
#include <windows.h>
#include "framework/handles.h"

namespace {
const char kSessionManager[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
}

std::string PendingFileOperations()
{
    std::string all;
    HKEY opened = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
        return all;
    ScopedRegKey key(opened);
    // Windows keeps a second list for operations it must do after the first.
    for (const char* name : { "PendingFileRenameOperations", "PendingFileRenameOperations2" }) {
        DWORD size = 0;
        if (::RegQueryValueExA(key.Get(), name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS || size == 0)
            continue;
        std::string value(size, '\0');
        if (::RegQueryValueExA(key.Get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value[0]), &size) !=
            ERROR_SUCCESS)
            continue;
        value.resize(size);
        all += name;
        all += '=';
        all += value;
    }
    return all;
}
