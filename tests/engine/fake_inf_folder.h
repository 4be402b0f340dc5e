#pragma once
// The Windows INF folder as SetupCopyOEMInf of Windows 2000 and later keeps it,
// on the prefix's real folder: a copy is named oemN.inf with the lowest free
// number, an INF whose content is there already answers that copy's name, and
// Windows' precompiled PNF is written beside a new copy.
#include <windows.h>
#include <string>
#include <vector>

// The Windows INF folder, with a trailing backslash.
std::string WindowsInfFolder();
// The whole content of a file; 0 or the error of the reading.
DWORD ReadWholeFile(const std::string& path, std::string& content);

class InfFolderCopies {
public:
    InfFolderCopies() = default;
    // Deletes the copies it made that are still there, with their PNFs.
    ~InfFolderCopies();
    InfFolderCopies(const InfFolderCopies&) = delete;
    InfFolderCopies& operator=(const InfFolderCopies&) = delete;

    // Copies `source` into the INF folder and sets `copy` to the full path of
    // the copy (the existing one when the content is there already); `made`
    // tells whether a new file was written. 0 or the error of the copy.
    DWORD Copy(const char* source, std::string& copy, bool& made);
    // Full paths of the copies made, in order.
    const std::vector<std::string>& Made() const { return m_made; }

private:
    std::vector<std::string> m_made;
};
