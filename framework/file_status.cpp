/*
 * Reads a file's attributes, times and size, and writes attributes and times back. SetStatus and
 * WriteBackAndOpen share one sequence: plan the attribute change, write it first if the file is
 * read-only now, set the times through an open handle, and otherwise write the attributes last.
 * GetStatus answers false on failure, while the writing functions throw CFileException with the
 * last error.
 */
#include "framework/file_status.h"
#include "framework/seam.h"
#include "framework/file_error.h"
#include "framework/handles.h"

namespace {
bool IsZero(const FILETIME& t) { return t.dwLowDateTime == 0 && t.dwHighDateTime == 0; }

[[noreturn]] void ThrowLastError(const std::string& path)
{
    CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), path);
}

// The attributes asked for (Windows reads 0 as "no attributes", so that is
// asked for explicitly) and whether they must be written after the times:
// only a read-only file must lose that attribute first, or the times cannot be
// written; any other change waits, so a file that cannot be opened keeps its
// attributes.
struct AttributeChange {
    DWORD wanted;
    bool needed;
    bool first;
};

AttributeChange PlanAttributes(DWORD current, BYTE attribute)
{
    const DWORD wanted = attribute ? attribute : FILE_ATTRIBUTE_NORMAL;
    // Compares only the low byte, which is all CFileStatus holds: a current 0x2020 and a wanted
    // 0x20 need no write.
    const bool needed = (wanted & 0xFF) != (current & 0xFF);
    return { wanted, needed, (current & FILE_ATTRIBUTE_READONLY) != 0 };
}

void WriteAttributes(const std::string& path, const AttributeChange& change, bool first)
{
    // Called before and after the times are set; change.first matches just one of the two calls,
    // so the attributes are written at most once.
    if (change.needed && change.first == first && !::SetFileAttributesA(path.c_str(), change.wanted))
        ThrowLastError(path);
}

ScopedHandle OpenForTimes(const std::string& path)
{
    ScopedHandle file(g_Win.CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) ThrowLastError(path);
    return file;
}

void WriteTimes(HANDLE file, const std::string& path, const CFileStatus& status)
{
    // A null pointer tells SetFileTime to leave that time alone. The callers have already checked
    // that m_mtime is not zero.
    const FILETIME* c = IsZero(status.m_ctime) ? nullptr : &status.m_ctime;
    const FILETIME* a = IsZero(status.m_atime) ? nullptr : &status.m_atime;
    if (!::SetFileTime(file, c, a, &status.m_mtime)) ThrowLastError(path);
}
}  // namespace

bool CFile::GetStatus(const std::string& path, CFileStatus& status)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
    char full[MAX_PATH];
    DWORD n = ::GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    // A result of MAX_PATH or more is the buffer size needed, not a length; the path is then kept
    // as given.
    status.m_szFullName = (n > 0 && n < MAX_PATH) ? std::string(full) : path;
    status.m_ctime = data.ftCreationTime;
    status.m_atime = data.ftLastAccessTime;
    status.m_mtime = data.ftLastWriteTime;
    // A high part of 1 and a low part of 5 give 4294967301. The cast comes first because a 32-bit
    // value cannot be shifted by 32.
    status.m_size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    status.m_attribute = static_cast<BYTE>(data.dwFileAttributes & 0xFF);
    return true;
}

void CFile::SetStatus(const std::string& path, const CFileStatus& status)
{
    const DWORD current = ::GetFileAttributesA(path.c_str());
    if (current == INVALID_FILE_ATTRIBUTES) ThrowLastError(path);
    const AttributeChange change = PlanAttributes(current, status.m_attribute);
    WriteAttributes(path, change, true);
    // A zero m_mtime skips the open and all three times, even when the other two are set.
    if (!IsZero(status.m_mtime)) {
        ScopedHandle file = OpenForTimes(path);
        WriteTimes(file.Get(), path, status);
    }
    WriteAttributes(path, change, false);
}

ScopedHandle CFile::WriteBackAndOpen(const std::string& path, const CFileStatus& read, BYTE attribute)
{
    const AttributeChange change = PlanAttributes(read.m_attribute, attribute);
    WriteAttributes(path, change, true);
    // Opened even when no times are to be written, because the caller receives the handle.
    ScopedHandle file = OpenForTimes(path);
    if (!IsZero(read.m_mtime)) WriteTimes(file.Get(), path, read);
    WriteAttributes(path, change, false);
    return file;
}
