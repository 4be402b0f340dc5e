#pragma once
// Reading a short file whole, for the searches of file contents.
#include <windows.h>
#include <vector>

// Reads the open file whole into `buffer` (grown as needed, with a few spare
// bytes past the end; never shrunk) when it holds at most `maxSize` bytes, and
// sets `length` to the bytes read (0 when the read fails). False for a longer
// file, or one whose size cannot be told.
bool ReadShortFile(HANDLE file, DWORD maxSize, std::vector<unsigned char>& buffer, DWORD& length);
