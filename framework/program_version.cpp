#include "framework/program_version.h"
#include <windows.h>
#include <cstdio>
#include <cstring>

std::string ProgramVersion()
{
    // Read from the resource itself: the version library is not among the
    // DLLs the program may load on every Windows it supports.
    HMODULE module = ::GetModuleHandleA(nullptr);
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(VS_VERSION_INFO), MAKEINTRESOURCEA(16) /* RT_VERSION */);
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const BYTE* block = loaded ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    const DWORD size = found ? ::SizeofResource(module, found) : 0;
    if (!block) return "unknown";

    // The fixed part starts at a DWORD boundary with its signature.
    for (DWORD at = 0; at + sizeof(VS_FIXEDFILEINFO) <= size; at += 4) {
        VS_FIXEDFILEINFO info;
        std::memcpy(&info, block + at, sizeof info);
        if (info.dwSignature != 0xFEEF04BD) continue;
        char text[64];
        std::snprintf(text, sizeof text, "%u.%u.%u.%u", static_cast<unsigned>(HIWORD(info.dwFileVersionMS)),
                      static_cast<unsigned>(LOWORD(info.dwFileVersionMS)), static_cast<unsigned>(HIWORD(info.dwFileVersionLS)),
                      static_cast<unsigned>(LOWORD(info.dwFileVersionLS)));
        return text;
    }
    return "unknown";
}
