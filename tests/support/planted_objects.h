#pragma once
// What another account can put in the elevated run's way, where Wine cannot
// show it: Wine keeps no owners (every file answers the prefix's own user)
// and shows a link as the folder it points to. Both through the seam (restore
// it with SeamGuard); the link itself is a real one, made on the Unix side,
// so that whatever follows it reaches its target as on Windows.
#include <string>

// Every later owner query about this file or folder (whatever name it is
// opened by) answers another account, a standard user's.
void AnswerOtherOwner(const std::string& path);

// Every later folder listing reports entries of this name as reparse points,
// as Windows lists a junction or a symbolic link.
void ListAsLink(const std::string& name);

// Makes `link` a link to the folder `target`; false when it cannot be made.
bool MakeFolderLink(const std::string& target, const std::string& link);
// Removes such a link, never what it points to.
void RemoveFolderLink(const std::string& link);
