#pragma once
// Another vendor's entry in Programs and Features, which a removal must leave.
#include <windows.h>

inline bool MakeOtherEntry(const char* path)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const bool named = ::RegSetValueExA(key, "DisplayName", 0, REG_SZ, reinterpret_cast<const BYTE*>("Other"), 6) ==
                       ERROR_SUCCESS;
    ::RegCloseKey(key);
    return named;
}
