#pragma once
// The machine's registry as a native program sees it. Programs and Features
// on 64-bit Windows lists the entries of the 64-bit view; a 32-bit program
// under WOW64 has its own view of "Software" redirected to Wow6432Node and
// must ask for the native one. Everything else reaches the native view by
// default (and Windows 2000 does not know the flag).
#include <windows.h>
#include <string>

// KEY_WOW64_64KEY for a 32-bit program under WOW64, else 0; added to the
// access of every open or creation in the native view.
REGSAM NativeRegistryView();
// Deletes a key (it must have no subkeys) in the native view: under WOW64
// through RegDeleteKeyExA, which only 64-bit Windows has and which is looked
// up by name; elsewhere through RegDeleteKeyA. Answers the registry status.
LONG DeleteNativeRegistryKey(HKEY root, const std::string& path);
// Whether the key opens for reading in the native view.
bool NativeRegistryKeyExists(HKEY root, const std::string& path);
// A text value of a key in the native view; empty when there is none.
std::string NativeRegistryText(HKEY root, const std::string& path, const char* name);
