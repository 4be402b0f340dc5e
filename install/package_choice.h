#pragma once
// The build of the driver package that fits this Windows, and everything the
// procedures take from that choice: its files and folders in the package,
// its deletion INF, the files earlier versions of it left, its version and
// the panels' texts that name it.
#include <cstddef>
#include "platform/package_kind.h"

// A file an earlier driver version left, in the INF folder or the drivers folder.
struct OldDriverFile {
    bool inDriversDir;
    const char* name;
};

struct PackageChoice {
    PackageKind kind;
    // False where no build fits: nothing is installed or removed there, and
    // none of the names below is read.
    bool Fits() const { return kind != PackageKind::None; }
    // Folders are relative to the program folder, "" or ending in a backslash.
    const char* subdir;
    const char* installInf;
    const char* driverFile;
    const char* catalogue;
    // Taken in place of the plain catalogue on Vista, where the package has it.
    const char* vistaCatalogue;
    const char* deletionSubdir;
    const char* deletionInf;
    // As Programs and Features shows it.
    const char* driverVersion;
    // The build's folder in the native driver store, as a search pattern; null
    // where the probe does not look for it there.
    const char* driverStorePattern;
    const OldDriverFile* oldFiles;
    size_t oldFileCount;
    // A numbered INF copy of ours is opened for writing and deleted as it is
    // (a read-only one stays), rather than read and made deletable first.
    bool oemCopiesOpenedForWriting;
    // The Windows, as a run's log header names it.
    const char* windowsWords;
    // Catalogue messages: the panels' caption, the main panel's labels, the
    // installation's outcome in the progress pane.
    unsigned short caption;
    unsigned short installFor;
    unsigned short reinstallFor;
    unsigned short installed;
    unsigned short installFailed;
};

const PackageChoice& PackageChoiceOf(PackageKind kind);
// The choice for this Windows.
const PackageChoice& ChosenPackage();
