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
// and the drivers folder of this Windows' bitness, both ending in a backslash.
std::string WindowsDir();
std::string InfDir();
std::string DriversDir();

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
// driver files, its devices (a planted one too), the driver-signing keys.
void RemoveRunLeftovers();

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
