#pragma once
// The file-status service: read and write a file's attributes and times.
#include <windows.h>
#include <string>
#include "framework/handles.h"

struct CFileStatus {
    FILETIME m_ctime = {};   // creation
    FILETIME m_atime = {};   // last access
    FILETIME m_mtime = {};   // last write
    ULONGLONG m_size = 0;
    BYTE m_attribute = 0;    // the low byte of the file's attributes
    std::string m_szFullName;
};

enum : BYTE {
    kvNormal = 0x00, kvReadOnly = 0x01, kvHidden = 0x02, kvSystem = 0x04,
    kvVolume = 0x08, kvDirectory = 0x10, kvArchive = 0x20
};

class CFile {
public:
    // False when the file cannot be found; no exception.
    static bool GetStatus(const std::string& path, CFileStatus& status);
    // Writes attributes and times back. Setting the times needs the file open for
    // reading and writing, so a file in use by another program or protected
    // against writing raises CFileException.
    static void SetStatus(const std::string& path, const CFileStatus& status);
    // Writes a status just read by GetStatus back with other attributes, as
    // SetStatus does, and hands over the file it opened for that (reading and
    // writing, shared for reading), so a caller that reads the file next does
    // not open it a second time. The status's attributes are taken as the
    // file's current ones.
    static ScopedHandle WriteBackAndOpen(const std::string& path, const CFileStatus& read, BYTE attribute);
};
