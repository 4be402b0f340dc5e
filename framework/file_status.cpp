#include "framework/file_status.h"
#include "framework/file_error.h"
#include "framework/handles.h"

namespace {
bool IsZero(const FILETIME& t) { return t.dwLowDateTime == 0 && t.dwHighDateTime == 0; }
}

bool CFile::GetStatus(const std::string& path, CFileStatus& status)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
    char full[MAX_PATH];
    DWORD n = ::GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    status.m_szFullName = (n > 0 && n < MAX_PATH) ? std::string(full) : path;
    status.m_ctime = data.ftCreationTime;
    status.m_atime = data.ftLastAccessTime;
    status.m_mtime = data.ftLastWriteTime;
    status.m_size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    status.m_attribute = static_cast<BYTE>(data.dwFileAttributes & 0xFF);
    return true;
}

void CFile::SetStatus(const std::string& path, const CFileStatus& status)
{
    DWORD current = ::GetFileAttributesA(path.c_str());
    if (current == INVALID_FILE_ATTRIBUTES)
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), path);

    // A read-only file must lose that attribute first, or the times cannot be written.
    // Windows reads 0 as "no attributes"; ask for that explicitly.
    DWORD wanted = status.m_attribute ? status.m_attribute : FILE_ATTRIBUTE_NORMAL;
    if ((wanted & 0xFF) != (current & 0xFF) && (current & FILE_ATTRIBUTE_READONLY)) {
        if (!::SetFileAttributesA(path.c_str(), wanted))
            CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), path);
    }

    if (!IsZero(status.m_mtime)) {
        ScopedHandle file(::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (!file) CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), path);
        const FILETIME* c = IsZero(status.m_ctime) ? nullptr : &status.m_ctime;
        const FILETIME* a = IsZero(status.m_atime) ? nullptr : &status.m_atime;
        if (!::SetFileTime(file.Get(), c, a, &status.m_mtime))
            CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), path);
    }

    if ((wanted & 0xFF) != (current & 0xFF) && !(current & FILE_ATTRIBUTE_READONLY)) {
        if (!::SetFileAttributesA(path.c_str(), wanted))
            CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), path);
    }
}
