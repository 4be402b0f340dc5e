/*
 * Builds and clears the surroundings of one installation run: the folder it runs from, a device
 * entry in the device tree, and what a run leaves in system folders and the registry.
 * MakeRunFolder and CleanAfterRun both remove the run folder first, so either can follow an
 * interrupted run. Cleaning ignores the results of its system calls, so something already gone
 * does not stop it.
 */
#include "tools/bench/bench_prefix.h"
#include <windows.h>
#include <setupapi.h>
#include "support/install_run_support.h"
#include "tools/uidriver/uidriver.h"

namespace bench {

namespace {

// The folder is joined directly to the pattern, so it must end in a backslash. Names are collected
// before deletion so that the search does not walk a folder that is changing. Attributes are reset
// because DeleteFileA refuses read-only files.
void DeleteMatching(const std::string& folder, const std::string& pattern)
{
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((folder + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    std::vector<std::string> names;
    do names.push_back(found.cFileName);
    while (::FindNextFileA(search, &found));
    ::FindClose(search);
    for (const std::string& name : names) {
        ::SetFileAttributesA((folder + name).c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileA((folder + name).c_str());
    }
}

std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

bool MakeRunFolder(const std::string& folder, const std::vector<std::string>& programs)
{
    RemoveTree(folder);
    // Makes the parent folders only. The search starts at 3 to pass the root: for
    // C:\KorvelBench\run the first hit is index 14, which creates C:\KorvelBench.
    for (size_t at = folder.find('\\', 3); at != std::string::npos; at = folder.find('\\', at + 1))
        ::CreateDirectoryA(folder.substr(0, at).c_str(), nullptr);
    CopyTree(SamplePackageDir(), folder);
    for (const std::string& program : programs) {
        const std::string from = uid::WindowsPath(program);
        if (!::CopyFileA(from.c_str(), (folder + "\\" + BaseName(from)).c_str(), FALSE)) return false;
    }
    return true;
}

bool PlantDevice(const std::string& hardwareId)
{
    // The sample package's device class.
    GUID classGuid = { 0xe2d1cdee, 0xb601, 0x4b5d, { 0x80, 0xea, 0x73, 0x9f, 0xcb, 0xa8, 0x02, 0xbf } };
    HDEVINFO set = ::SetupDiCreateDeviceInfoList(&classGuid, nullptr);
    if (set == INVALID_HANDLE_VALUE) return false;
    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof device;
    // SPDRP_HARDWAREID is a multi-string: one null ends the id, the second ends the list, and the
    // size passed below counts both.
    const std::string ids = hardwareId + std::string(2, '\0');
    const bool ok =
        ::SetupDiCreateDeviceInfoA(set, "VexoLogger", &classGuid, nullptr, nullptr, DICD_GENERATE_ID, &device) &&
        ::SetupDiSetDeviceRegistryPropertyA(set, &device, SPDRP_HARDWAREID, reinterpret_cast<const BYTE*>(ids.data()),
                                            static_cast<DWORD>(ids.size())) &&
        ::SetupDiCallClassInstaller(DIF_REGISTERDEVICE, set, &device);
    ::SetupDiDestroyDeviceInfoList(set);
    return ok;
}

void CleanAfterRun(const std::string& folder)
{
    RemoveTree(folder);
    DeleteMatching(InfDir(), "Vexo_USB*.*");
    DeleteMatching(WindowsDir() + "\\System32\\Drivers\\", "Vexo_USB*.sys");
    DeleteMatching(DriversDir(), "Vexo_USB*.sys");
    for (const char* id : { "*OSTRAND6", "USB\\VID_5F3C&PID_0101" }) RemoveDevicesWithHardwareId(id);
    for (HKEY root : { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE })
        ::RegDeleteKeyA(root, "SOFTWARE\\Microsoft\\Driver Signing");
}

} // namespace bench
