#pragma once
// The setup library as 64-bit Windows 10 and 11 answer a driver package whose
// signature they do not trust: one of the entries that install a package
// fails with the error given, the others are Windows' own. Wine checks no
// signature, so the answer comes through the seam's GetProcAddress, which the
// binding looks its entries up with: set it before the library is bound, and
// restore the seam afterwards (SeamGuard).
#include <windows.h>

enum class InstallEntry { InfCopy, DriverUpdate, FileQueueCommit };

// The entry's name in the setup library.
const char* InstallEntryName(InstallEntry entry);
// From now on the entry fails with `error`; the look-up that was in the seam
// before answers for every other name.
void RefuseInstallEntry(InstallEntry entry, DWORD error);
// How often the refusing entry was called since RefuseInstallEntry.
int RefusedCalls();
