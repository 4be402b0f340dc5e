#pragma once
// The length limit of the system's file functions.
#include <cstddef>
#include <string>

// Longest path the system's file functions take: MAX_PATH less the closing
// zero, counted in characters, not in the bytes of the ANSI code page (a
// Chinese character is two bytes in GBK and one character to Windows).
const std::size_t kMaxPathLength = 259;

// Whether the system's file functions take the path, an ANSI text.
bool FitsPathLimit(const std::string& path);
