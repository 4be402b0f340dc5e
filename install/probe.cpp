/*
 * Tells how much of the driver is on the machine from four traces: an INF file with a matching
 * hardware id, the driver file, a USB enumeration key and, if the chosen package has a pattern for
 * it, a driver store entry. GetInstalledState fills the folder members through InitFolders before
 * it looks; FindInfWithIds and the two driver file checks build their paths from those members and
 * need them filled. Results are not kept, so each call looks again.
 */
#include "install/probe.h"
#include <string>
#include <vector>
#include "framework/file_status.h"
#include "framework/handles.h"
#include "framework/seam.h"
#include "install/file_content.h"
#include "install/id_search.h"
#include "install/package_choice.h"
#include "install/product_files.h"
#include "platform/log_sink.h"
#include "platform/windows_folders.h"

IMPLEMENT_DYNAMIC(CTest_Vexo_USB_2008_Install)

namespace {

// INF copies this long or longer are not ours and are not read.
const DWORD kMaxInfSize = 65536;
const DWORD kReadBufferSize = 131072;

// Numbered control sets, not CurrentControlSet, so a device recorded in a set that is not running
// counts as well.
const char* const kEnumKeys[] = {
    "SYSTEM\\ControlSet001\\Enum\\USB\\Vid_5F3C&PID_0101",
    "SYSTEM\\ControlSet002\\Enum\\USB\\Vid_5F3C&PID_0101",
    "SYSTEM\\ControlSet003\\Enum\\USB\\Vid_5F3C&PID_0101",
    "SYSTEM\\ControlSet004\\Enum\\USB\\Vid_5F3C&PID_0101",
};

bool Exists(const std::string& path)
{
    CFileStatus status;
    return CFile::GetStatus(path, status);
}

}  // namespace

BYTE CTest_Vexo_USB_2008_Install::GetInstalledState()
{
    InitFolders();

    // The operator | does not stop at a hit: all three searches run, and one match is enough.
    const BYTE infBits = FindInfWithIds(m_strInfDir + "oem*.inf")
                       | FindInfWithIds(m_strInfDir + kInf471)
                       | FindInfWithIds(m_strInfDir + kInf5F3C);
    const bool inf = infBits != 0;

    bool registry = false;
    for (int n = 1; n <= 4 && !registry; ++n) registry = EnumKeyExists(n) == 1;

    const PackageChoice& package = ChosenPackage();
    const bool sys = Exists(m_strDriversDir + package.driverFile);
    // Stays true for a package without a pattern, which could otherwise never reach state 1.
    bool driverStore = true;
    if (package.driverStorePattern) {
        // 64-bit Vista redirects a 32-bit program's System32\DriverStore to
        // SysWOW64, where no driver store is: look in the native folder.
        WIN32_FIND_DATAA found;
        const std::string store = NativeSystemFolderOf(m_szWinDir) + "DriverStore\\FileRepository\\"
                                + package.driverStorePattern;
        driverStore = ScopedFind(::FindFirstFileA(store.c_str(), &found)).Valid();
    }
    // State 2 needs the INF or the driver file: an INF alone gives 2, an enumeration key alone
    // gives 0.
    if (inf && sys && registry && driverStore) return 1;
    return (inf || sys) ? 2 : 0;
}

void CTest_Vexo_USB_2008_Install::InitFolders()
{
    ReadWindowsFolder(m_szWinDir);
    m_strInfDir = InfFolderOf(m_szWinDir);
    m_strDriversDir = DriversFolderOf(m_szWinDir);
}

BYTE CTest_Vexo_USB_2008_Install::FindInfWithIds(const std::string& pattern)
{
    std::vector<unsigned char> buffer(kReadBufferSize);

    WIN32_FIND_DATAA found;
    ScopedFind search(::FindFirstFileA(pattern.c_str(), &found));
    if (!search) return 0;
    do {
        // cFileName has no folder, so the pattern must point into m_strInfDir.
        const std::string path = m_strInfDir + found.cFileName;
        ScopedHandle file(g_Win.CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) continue;
        // The search stops at the bytes read: no need to clear the buffer first.
        DWORD read = 0;
        if (!ReadShortFile(file.Get(), kMaxInfSize - 1, buffer, read)) continue;
        const BYTE ids = MatchHardwareIds(buffer.data(), read);
        // The first match ends the search; ids of later files are not added.
        if (ids != 0) return ids;
    } while (::FindNextFileA(search.Get(), &found));
    return 0;
}

BYTE CTest_Vexo_USB_2008_Install::MatchHardwareIds(const BYTE* buffer, DWORD length)
{
    return MatchProductIds(buffer, length);
}

int CTest_Vexo_USB_2008_Install::DriverSysExists()
{
    return Exists(m_strDriversDir + kSys1001) ? 1 : 0;
}

int CTest_Vexo_USB_2008_Install::DriverSys64Exists()
{
    return Exists(m_strDriversDir + kSys64) ? 1 : 0;
}

int EnumKeyExists(int n)
{
    if (n < 1 || n > 4) return 0;
    return RegKeyExists(HKEY_LOCAL_MACHINE, kEnumKeys[n - 1]);
}

int RegKeyExists(HKEY root, const char* key)
{
    ScopedRegKey opened;
    // Any failure to open counts as absent, a refused access too.
    if (::RegOpenKeyExA(root, key, 0, KEY_READ, opened.Put()) != ERROR_SUCCESS) return 0;
    opened.Reset();
    WriteLog("  Opened Registry Key:");
    WriteLog(key);
    return 1;
}
