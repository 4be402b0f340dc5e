#pragma once
// The real files, folders and device tree of a prefix, for the tests of the
// installation run, the benchmarks and the demo, plus the few Windows answers
// set through the seam (restore it with SeamGuard).
#include <windows.h>
#include <string>
#include <vector>

// The sample driver package of the source tree, as Windows sees it.
std::string SamplePackageDir();
// A fresh folder C:\KorvelTest\<name> holding a copy of the sample package.
std::string MakeProgramFolder(const std::string& name);
void CopyTree(const std::string& from, const std::string& to);
void RemoveTree(const std::string& path);

bool FileExists(const std::string& path);
DWORD FileAttributes(const std::string& path);
void WriteTextFile(const std::string& path, const std::string& content, DWORD attributes = FILE_ATTRIBUTE_NORMAL);
std::string ReadTextFile(const std::string& path);

// The Windows folders as the program names them: "C:\windows", its "\inf\"
// and the native drivers folder, both ending in a backslash.
std::string WindowsDir();
std::string InfDir();
std::string DriversDir();
// The file of the INF folder whose content is `content`: the copy Windows
// made of an INF (oemN.inf, or the INF's own name where Wine keeps it), or ""
// when there is none.
std::string InfCopyOf(const std::string& content);
inline bool InfFolderHoldsCopyOf(const std::string& content) { return !InfCopyOf(content).empty(); }
// Deletes that copy and its precompiled PNF, if there is one.
void DeleteInfCopyOf(const std::string& content);

// The folders of Korvel's runs in the temporary folder: there only while a
// run works in one, or after a run was killed.
std::vector<std::string> RunFolders();

// Whether this program is a 32-bit one on 64-bit Windows (asked of Windows,
// not of the product): only then does it reach the native system folder
// through Sysnative, and only then has it a redirected view of System32.
bool ThisProgramUnderWow64();
// The native system folder as this program reaches it, ending in a backslash.
std::string NativeSystemDir();

// Files planted in the Windows folders; removed again however the test ends.
class PlantedFiles {
public:
    PlantedFiles() = default;
    PlantedFiles(const PlantedFiles&) = delete;
    PlantedFiles& operator=(const PlantedFiles&) = delete;
    ~PlantedFiles();
    const std::string& Add(const std::string& path, const std::string& content,
                           DWORD attributes = FILE_ATTRIBUTE_NORMAL);
private:
    std::vector<std::string> m_paths;
};

// A file held open by the test with the given sharing (0: nobody else may open it).
class HeldFile {
public:
    HeldFile(const std::string& path, DWORD share);
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile();
    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
private:
    HANDLE m_handle;
};

// What the system says about an error code, as the removal quotes it.
std::string SystemText(DWORD code);

// The devices of the prefix's device tree that list the hardware id.
int CountDevicesWithHardwareId(const std::string& hardwareId);
void RemoveDevicesWithHardwareId(const std::string& hardwareId);
// A device with this hardware id in the device tree, of the sample package's
// class, as a logger plugged in once leaves it behind. Wine cannot re-enumerate
// the tree for an id that no device carries, so a whole run needs it there.
bool PlantDevice(const std::string& hardwareId);

// Deletes the files of a folder (ending in a backslash) matching the pattern,
// read-only ones too.
void DeleteMatching(const std::string& folder, const std::string& pattern);
// Removes what a whole run leaves in the prefix: the driver's INF copies and
// driver files, its devices (a planted one too), the driver-signing keys, and
// its registration (below).
void RemoveRunLeftovers();

// --- the registration of a successful installation ---
// The folder the program is kept in: "C:\Program Files\Vexo USB Driver Setup".
std::string KeptFolderPath();
// The entry's key under HKEY_LOCAL_MACHINE (in the 64-bit prefix's only view).
std::string UninstallEntryPath();
// A value of the entry: text as it is, a number in decimal; "absent" when
// there is none, "no entry" without the entry.
std::string UninstallEntryValue(const std::string& name);
// The native registry view's flag for this program (KEY_WOW64_64KEY under WOW64, else 0).
REGSAM EntryRegistryView();
// What Windows deletes when it next starts (PendingFileRenameOperations
// entries with no new name), in order.
std::vector<std::string> PendingDeletions();
// Removes the entry, the kept folder, and the pending deletions of both and of the driver files.
void RemoveRegistration();

// --- Windows answers through the seam ---
// The process command line the program reads.
void UseCommandLine(const std::string& commandLine);
// The full path of the program's own file, as the program reads it (the test
// program itself lives in the build tree, not in a program folder).
void UseProgramFile(const std::string& path);
// The device tree re-enumerates as on Windows. Wine's configuration manager
// cannot locate the root node (CR_FAILURE), so a hardware id that no device
// carries would fail the installation there.
void ReenumerateLikeWindows();
// As ReenumerateLikeWindows, and a device removal makes Windows ask for a
// restart, as it does when the device's driver cannot be unloaded. Wine 8
// refuses the removal's parameters; Windows takes them.
void RemovedDevicesAskForRestart();
// As ReenumerateLikeWindows, and every driver update needs the user (Windows
// asks whether to trust the publisher): a box through the seam, or, for a
// caller that says nobody may be asked, a refusal as Windows gives it
// (ERROR_REQUIRES_INTERACTIVE_WINDOWSTATION).
void DriverUpdatesNeedTheUser();
// Ostrand is loaded and its usage query answers these counters.
void OstrandInUse(DWORD openHandles, DWORD connectedDevices);
// The version query answers Windows 98.
void PretendWindows98();
// Opening a read-only file for writing fails as on Windows. Wine maps the
// attribute to the Unix permission bits, which do not stop root, the user the
// tests run as.
void ReadOnlyFilesRefuseWriting();
// Every pause is recorded instead of slept.
std::vector<DWORD>& RecordPauses();
