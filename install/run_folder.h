#pragma once
// A folder of the run's own in the temporary folder, for the package files a
// run must rename or swap: the package itself is never written to (it may be a
// read-only share, or one that other PCs install from at the same time). The
// folder goes, with what is in it, when its owner goes; one that a killed run
// left behind goes at the next run.
//
// The run is elevated and the temporary folder is one that other accounts may
// write to, so the folder is made under a name nobody can predict, never taken
// over when it exists, with an access list of its own that lets only
// administrators and the system write, and it is held open while the run uses
// it so that it cannot be renamed or replaced. Removing it never follows a
// link: a link is removed as a link, what it points to is left alone.
#include <windows.h>
#include <string>
#include "framework/handles.h"

class CRunFolder {
public:
    CRunFolder() = default;
    ~CRunFolder();
    CRunFolder(const CRunFolder&) = delete;
    CRunFolder& operator=(const CRunFolder&) = delete;

    // Makes the folder at the first call; false, with the system's error
    // code in `error`, when it cannot be made.
    bool Make(DWORD& error);
    // The folder, without a closing backslash; empty until it is made.
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    ScopedHandle m_hold;
};

// How a package file came into the run's folder.
enum class FileTake { Copied, Absent, Unreadable };

// Copies `source` to `target`, which must not exist yet: a file already there
// is not written into (Unreadable, ERROR_FILE_EXISTS). A source that is not
// there is Absent; one that is there but cannot be read (or written to the
// target) is Unreadable, with the system's error code in `error`.
FileTake TakeFile(const std::string& source, const std::string& target, DWORD& error);
