// The file-status service on real files: attributes and times written back, and
// the file error for a file that another holder keeps open without sharing.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "framework/file_error.h"
#include "framework/file_status.h"
#include "framework/handles.h"

namespace {
// Checks reading, writing back and failing of file status against files made in the temporary
// folder. TempFile creates a seven-byte file, closes it and only then applies the attributes asked
// for; each test reads a CFileStatus from it, changes or writes it back, and reads a second one to
// compare. The tests reset or clear the attributes before deleting, since Windows refuses to
// delete a read-only file.
std::string TempFile(const char* name, DWORD attributes = FILE_ATTRIBUTE_NORMAL)
{
    char dir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + name;
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    // CREATE_ALWAYS is refused for an existing read-only or hidden file, so attributes left by an
    // earlier run are reset before this open.
    ScopedHandle h(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    ::WriteFile(h.Get(), "content", 7, &written, nullptr);
    // The handle shares nothing, so it must be closed before a test can open the file again.
    h.Reset();
    ::SetFileAttributesA(path.c_str(), attributes);
    return path;
}
}

TEST(FileStatus, ReadsAttributesSizeAndTimes)
{
    std::string path = TempFile("kv_status.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
    CFileStatus st;
    ASSERT_TRUE(CFile::GetStatus(path, st));
    EXPECT_EQ(7u, st.m_size);
    EXPECT_EQ(kvReadOnly | kvArchive, st.m_attribute);
    EXPECT_NE(0u, st.m_mtime.dwLowDateTime | st.m_mtime.dwHighDateTime);
    CFileStatus missing;
    EXPECT_FALSE(CFile::GetStatus(path + ".absent", missing));
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(path.c_str());
}

TEST(FileStatus, ClearingAttributesKeepsTimesAndContent)
{
    std::string path = TempFile("kv_clear.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    CFileStatus st;
    ASSERT_TRUE(CFile::GetStatus(path, st));
    // Kept as a separate copy, so the comparison below does not depend on what happens to st.
    FILETIME before = st.m_mtime;
    st.m_attribute = kvNormal;
    CFile::SetStatus(path, st);
    CFileStatus after;
    ASSERT_TRUE(CFile::GetStatus(path, after));
    // Wine reports the archive attribute on every file of a Unix file system, so
    // only the attributes it keeps for real are checked here.
    EXPECT_EQ(0, after.m_attribute & (kvReadOnly | kvHidden | kvSystem));
    EXPECT_EQ(before.dwLowDateTime, after.m_mtime.dwLowDateTime);
    EXPECT_EQ(before.dwHighDateTime, after.m_mtime.dwHighDateTime);
    EXPECT_EQ(7u, after.m_size);
    EXPECT_TRUE(::DeleteFileA(path.c_str())) << "read-only must be gone";
}

TEST(FileStatus, WritingBackAndKeepingTheFileOpen)
{
    std::string path = TempFile("kv_keep.inf", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM);
    CFileStatus st;
    ASSERT_TRUE(CFile::GetStatus(path, st));
    const FILETIME before = st.m_mtime;
    {
        // The returned handle owns the open file. The inner scope closes it before the status is
        // read again and the file deleted.
        ScopedHandle file = CFile::WriteBackAndOpen(path, st, kvArchive);
        ASSERT_TRUE(file.Valid());
        char text[16] = {};
        DWORD read = 0;
        ASSERT_TRUE(::ReadFile(file.Get(), text, sizeof text, &read, nullptr));
        // Reading all seven bytes shows that the handle stands at the start of the file and that
        // the write-back left the content alone.
        EXPECT_EQ("content", std::string(text, read));
        // Shared for reading only, like the open it saves.
        ScopedHandle reader(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
        EXPECT_TRUE(reader.Valid());
        // This open offers every sharing it needs to, so its failure can only come from the first
        // handle not sharing write access.
        ScopedHandle writer(::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
        EXPECT_FALSE(writer.Valid());
    }
    CFileStatus after;
    ASSERT_TRUE(CFile::GetStatus(path, after));
    EXPECT_EQ(0, after.m_attribute & (kvReadOnly | kvHidden | kvSystem));
    EXPECT_EQ(before.dwLowDateTime, after.m_mtime.dwLowDateTime);
    EXPECT_EQ(before.dwHighDateTime, after.m_mtime.dwHighDateTime);
    EXPECT_TRUE(::DeleteFileA(path.c_str())) << "read-only must be gone";
}

TEST(FileStatus, LockedFileRaisesTheFileError)
{
    std::string path = TempFile("kv_locked.sys", FILE_ATTRIBUTE_HIDDEN);
    // Share mode 0 makes any later open for reading or writing fail with a sharing violation while
    // the holder lives.
    ScopedHandle holder(::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder.Valid());
    CFileStatus st;
    // Reading the status has to work even though the file is held exclusively.
    ASSERT_TRUE(CFile::GetStatus(path, st));
    // Both ways of writing must fail alike. The second changes st itself, so it comes last and the
    // first still passes the attributes as read.
    const std::function<void()> writers[] = {
        [&] { CFile::WriteBackAndOpen(path, st, kvNormal); },
        [&] {
            st.m_attribute = kvNormal;
            CFile::SetStatus(path, st);
        },
    };
    for (const auto& write : writers) {
        try {
            write();
            // A non-fatal failure, so the second writer is still tried and the cleanup below still
            // runs.
            ADD_FAILURE() << "no file error";
        } catch (const CFileException& e) {
            EXPECT_EQ(CFileException::sharingViolation, e.m_cause);
            EXPECT_EQ(ERROR_SHARING_VIOLATION, e.m_lOsError);
            EXPECT_EQ(path, e.m_strFileName);
            EXPECT_EQ("A sharing violation occurred while accessing " + path + ".", e.GetErrorMessage());
        }
        // A file that cannot be opened keeps its attributes.
        EXPECT_NE(0u, ::GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    }
    // Deleting needs access to the file too, so the exclusive holder has to go first.
    holder.Reset();
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(path.c_str());
}

TEST(FileStatus, MissingFileRaisesFileNotFound)
{
    CFileStatus st;
    st.m_attribute = kvNormal;
    try {
        CFile::SetStatus("C:\\no\\such\\folder\\file.inf", st);
        FAIL() << "no file error";
    } catch (const CFileException& e) {
        // The folder is missing as well as the file, so either cause is a fitting answer.
        EXPECT_TRUE(e.m_cause == CFileException::fileNotFound || e.m_cause == CFileException::badPath);
    }
}
