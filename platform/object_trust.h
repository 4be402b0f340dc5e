#pragma once
// Whether a file or folder that the elevated run is about to write into, or to
// remove with what it holds, is one that only an administrator or the system
// can have made: not another account's, not a link to something else. Asked
// of an open handle, so the answer is about the object the run then uses,
// whatever its name points to later.
#include <windows.h>

enum class ObjectTrust {
    Ours,        // made by Administrators, the system or the account the run runs as
    OtherOwner,  // another account owns it (or its owner cannot be read)
    Link,        // a reparse point, or a file with another name too (a hard link)
};

// Whether this Windows keeps owners and access lists (NT); 95/98/Me keep none.
bool KeepsAccessLists();

// Opens a folder itself, never what a link there points to, and holds it so
// that it cannot be renamed or replaced while the handle is open. Null when it
// cannot be opened (or on Windows without access lists, where a folder cannot
// be opened).
HANDLE HoldFolder(const char* path);

// `askOwner` false: only whether it is a link. For a file on another
// computer, whose owner is an account of that computer's (the computer
// account, for a run as the system account) and whose rights that computer
// decides, not this one.
ObjectTrust TrustOf(HANDLE object, bool folder, bool askOwner = true);

// Whether a path lies on another computer (a UNC path or a mapped drive).
bool OnAnotherComputer(const char* path);

// The reason in a few words, for a log line.
const char* TrustText(ObjectTrust trust);
