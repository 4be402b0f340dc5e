#include "install/file_content.h"

namespace {
// Room past the content: the searches are handed its length, but a buffer
// sized exactly leaves nothing for a search that reads whole words.
const DWORD kSpareBytes = 100;
}

bool ReadShortFile(HANDLE file, DWORD maxSize, std::vector<unsigned char>& buffer, DWORD& length)
{
    length = 0;
    // GetFileSize, not GetFileSizeEx: this also runs on Windows 98.
    DWORD high = 0;
    const DWORD size = ::GetFileSize(file, &high);
    if (size == INVALID_FILE_SIZE && ::GetLastError() != NO_ERROR) return false;
    if (high != 0 || size > maxSize) return false;
    if (buffer.size() < size + kSpareBytes) buffer.resize(size + kSpareBytes);
    if (!::ReadFile(file, buffer.data(), size, &length, nullptr)) length = 0;
    return true;
}
