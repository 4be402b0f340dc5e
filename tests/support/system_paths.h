#pragma once
// Small helpers of the tests that check where libraries come from.
#include <windows.h>
#include <algorithm>
#include <cctype>
#include <string>

// Paths compared without regard to letter case, as Windows compares them.
inline std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The Windows system folder, without a closing backslash.
inline std::string SystemFolder()
{
    char folder[MAX_PATH] = {};
    ::GetSystemDirectoryA(folder, MAX_PATH);
    return folder;
}
