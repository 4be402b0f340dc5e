#include "platform/native_registry.h"
#include <vector>
#include "framework/handles.h"
#include "framework/seam.h"
#include "platform/process_kind.h"

namespace {
// Declared by the SDK only for Vista and later.
using RegDeleteKeyExAFn = LONG(WINAPI*)(HKEY root, LPCSTR path, REGSAM view, DWORD reserved);
}  // namespace

REGSAM NativeRegistryView()
{
    return RunsUnderWow64() ? KEY_WOW64_64KEY : 0;
}

LONG DeleteNativeRegistryKey(HKEY root, const std::string& path)
{
    const REGSAM view = NativeRegistryView();
    if (view == 0) return ::RegDeleteKeyA(root, path.c_str());
    FARPROC entry = g_Win.GetProcAddress(::GetModuleHandleA("advapi32.dll"), "RegDeleteKeyExA");
    if (!entry) return ERROR_PROC_NOT_FOUND;
    return reinterpret_cast<RegDeleteKeyExAFn>(reinterpret_cast<void*>(entry))(root, path.c_str(), view, 0);
}

bool NativeRegistryKeyExists(HKEY root, const std::string& path)
{
    ScopedRegKey key;
    return ::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | NativeRegistryView(), key.Put()) == ERROR_SUCCESS;
}

std::string NativeRegistryText(HKEY root, const std::string& path, const char* name)
{
    ScopedRegKey key;
    if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE | NativeRegistryView(), key.Put()) != ERROR_SUCCESS)
        return std::string();
    DWORD type = 0, size = 0;
    if (::RegQueryValueExA(key.Get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ) || size == 0)
        return std::string();
    std::vector<char> text(size + 1, '\0');
    if (::RegQueryValueExA(key.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
        return std::string();
    return std::string(text.data());
}
