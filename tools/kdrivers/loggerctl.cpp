// Plugs and unplugs the logger test substitute (vexologger.sys) the way a user
// plugs and unplugs the real logger, for end-to-end tests.
//   loggerctl plug [INF]   install a root device with ROOT\VEXO_LOGGER_TEST from
//                          the INF (default: vexologger.inf beside this program)
//                          and wait until its interface is present
//   loggerctl unplug       remove every such device and wait until no interface is present
//   loggerctl remove       unplug, then delete the driver service and file that plug left
//   loggerctl status       exit code 0 when a logger interface is present, 1 otherwise
// Exit code 0 for success, 1 for failure; errors go to stderr.
#include <windows.h>
#include <setupapi.h>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kHardwareId[] = "ROOT\\VEXO_LOGGER_TEST";
const char kServiceName[] = "VexoLoggerTest";
const char kDriverFile[] = "vexologger.sys";
const GUID kLoggerInterface =
    { 0x3d9e42b7, 0x18c4, 0x4a6f, { 0x9e, 0x21, 0x7b, 0x05, 0xc6, 0xd8, 0xa3, 0xf4 } };

// Reads GetLastError, so call it right after the failing call, before anything can overwrite the
// code. The returned 1 serves directly as the exit code.
int Fail(const char* what)
{
    std::fprintf(stderr, "loggerctl: %s failed (%lu)\n", what, GetLastError());
    return 1;
}

// Owns a device information set, so that every early return destroys it. Copying is disabled
// because two owners would destroy the same handle twice.
class DeviceList {
public:
    explicit DeviceList(HDEVINFO set) : m_set(set) {}
    ~DeviceList() { if (m_set != INVALID_HANDLE_VALUE) SetupDiDestroyDeviceInfoList(m_set); }
    DeviceList(const DeviceList&) = delete;
    DeviceList& operator=(const DeviceList&) = delete;
    HDEVINFO Get() const { return m_set; }
    bool Valid() const { return m_set != INVALID_HANDLE_VALUE; }
private:
    HDEVINFO m_set;
};

// One interface is enough, so only index 0 is asked for. DIGCF_PRESENT leaves out interfaces that
// are registered but not active. When the set cannot be opened, the answer is "not present".
bool InterfacePresent()
{
    DeviceList set(SetupDiGetClassDevsA(&kLoggerInterface, nullptr, nullptr,
                                        DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
    if (!set.Valid()) return false;
    SP_DEVICE_INTERFACE_DATA data = {};
    data.cbSize = sizeof data;
    return SetupDiEnumDeviceInterfaces(set.Get(), nullptr, &kLoggerInterface, 0, &data) != FALSE;
}

// The PnP manager loads and starts the driver after the installer returns.
bool WaitForInterface(bool present)
{
    // Polls up to 200 times, 25 ms apart, so it gives up after about 5 seconds of sleep. The first
    // check comes before any sleep, so a state already reached costs no wait.
    for (int i = 0; i < 200; ++i) {
        if (InterfacePresent() == present) return true;
        Sleep(25);
    }
    return false;
}

// Compares each string of the device's hardware id list, ignoring case. A device without the
// property, or with one too long for the buffer, counts as not ours.
bool HasOurHardwareId(HDEVINFO set, SP_DEVINFO_DATA* dev)
{
    char ids[1024] = {};
    // Holding back two bytes of the zeroed buffer guarantees a double null at the end, so the loop
    // below stops even if the stored value lacks its terminators.
    if (!SetupDiGetDeviceRegistryPropertyA(set, dev, SPDRP_HARDWAREID, nullptr,
                                           reinterpret_cast<BYTE*>(ids), sizeof ids - 2, nullptr))
        return false;
    for (const char* id = ids; *id; id += std::strlen(id) + 1)
        if (lstrcmpiA(id, kHardwareId) == 0) return true;
    return false;
}

// Without DIGCF_PRESENT the set also holds devices that are registered but not present, so stale
// ones are removed too. Finding no matching device is a success as long as no interface is
// present.
int Unplug()
{
    DeviceList set(SetupDiGetClassDevsA(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES));
    if (!set.Valid()) return Fail("SetupDiGetClassDevs");
    SP_DEVINFO_DATA dev = {};
    dev.cbSize = sizeof dev;
    for (DWORD i = 0; SetupDiEnumDeviceInfo(set.Get(), i, &dev); ++i) {
        if (HasOurHardwareId(set.Get(), &dev) && !SetupDiCallClassInstaller(DIF_REMOVE, set.Get(), &dev))
            return Fail("DIF_REMOVE");
    }
    if (!WaitForInterface(false)) {
        std::fprintf(stderr, "loggerctl: the logger interface stays present\n");
        return 1;
    }
    return 0;
}

// ERROR_DI_DO_DEFAULT means that no installer objected and the default action applies, so it
// counts as success. DIF_ALLOW_INSTALL commonly ends this way.
bool CallInstaller(DI_FUNCTION function, HDEVINFO set, SP_DEVINFO_DATA* dev, const char* what)
{
    if (SetupDiCallClassInstaller(function, set, dev)) return true;
    if (GetLastError() == ERROR_DI_DO_DEFAULT) return true;
    Fail(what);
    return false;
}

bool InstallDriver(HDEVINFO set, SP_DEVINFO_DATA* dev, const std::string& inf)
{
    SP_DEVINSTALL_PARAMS_A params = {};
    params.cbSize = sizeof params;
    // Fail returns 1, which would convert to true here; the comma operator drops it and returns
    // false.
    if (!SetupDiGetDeviceInstallParamsA(set, dev, &params)) return Fail("SetupDiGetDeviceInstallParams"), false;
    // With this flag DriverPath names a single INF file instead of a folder to search. It must be
    // set before the driver list is built, or drivers from other INFs could be chosen.
    params.Flags |= DI_ENUMSINGLEINF;
    lstrcpynA(params.DriverPath, inf.c_str(), MAX_PATH);
    if (!SetupDiSetDeviceInstallParamsA(set, dev, &params)) return Fail("SetupDiSetDeviceInstallParams"), false;
    if (!SetupDiBuildDriverInfoList(set, dev, SPDIT_COMPATDRIVER)) return Fail("SetupDiBuildDriverInfoList"), false;
    // The order matters: a driver has to be selected before the later steps can copy its files and
    // install it. The chain stops at the first step that fails, and CallInstaller has by then
    // printed its name.
    return CallInstaller(DIF_SELECTBESTCOMPATDRV, set, dev, "DIF_SELECTBESTCOMPATDRV")
        && CallInstaller(DIF_ALLOW_INSTALL, set, dev, "DIF_ALLOW_INSTALL")
        && CallInstaller(DIF_INSTALLDEVICEFILES, set, dev, "DIF_INSTALLDEVICEFILES")
        && CallInstaller(DIF_REGISTER_COINSTALLERS, set, dev, "DIF_REGISTER_COINSTALLERS")
        && CallInstaller(DIF_INSTALLINTERFACES, set, dev, "DIF_INSTALLINTERFACES")
        && CallInstaller(DIF_INSTALLDEVICE, set, dev, "DIF_INSTALLDEVICE");
}

std::string DefaultInf()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string inf(path, n);
    // Keeps the path through the last backslash: C:\t\loggerctl.exe gives C:\t\vexologger.inf.
    return inf.substr(0, inf.find_last_of('\\') + 1) + "vexologger.inf";
}

// Returns at once when an interface is already present, without looking at the INF. Otherwise it
// creates the device, gives it its hardware id, registers it, installs the driver and waits for
// the interface.
int Plug(std::string inf)
{
    if (InterfacePresent()) return 0;
    char full[MAX_PATH];
    // SetupAPI looks for a bare INF name in the system's INF folders, not in the current one, so
    // the name is made absolute first.
    if (!GetFullPathNameA(inf.c_str(), MAX_PATH, full, nullptr)) return Fail("GetFullPathName");
    inf = full;
    GUID classGuid;
    char className[64];
    if (!SetupDiGetINFClassA(inf.c_str(), &classGuid, className, sizeof className, nullptr))
        return Fail("SetupDiGetINFClass");
    DeviceList set(SetupDiCreateDeviceInfoList(&classGuid, nullptr));
    if (!set.Valid()) return Fail("SetupDiCreateDeviceInfoList");
    SP_DEVINFO_DATA dev = {};
    dev.cbSize = sizeof dev;
    if (!SetupDiCreateDeviceInfoA(set.Get(), className, &classGuid, nullptr, nullptr, DICD_GENERATE_ID, &dev))
        return Fail("SetupDiCreateDeviceInfo");
    // A multi-string again: the id has 21 characters, its own null makes 22, and the extra zero
    // byte that ends the list makes 23. The driver search matches this id against the INF.
    char ids[sizeof kHardwareId + 1] = {};
    std::memcpy(ids, kHardwareId, sizeof kHardwareId);
    if (!SetupDiSetDeviceRegistryPropertyA(set.Get(), &dev, SPDRP_HARDWAREID,
                                           reinterpret_cast<const BYTE*>(ids), sizeof ids))
        return Fail("SetupDiSetDeviceRegistryProperty");
    if (!SetupDiCallClassInstaller(DIF_REGISTERDEVICE, set.Get(), &dev)) return Fail("DIF_REGISTERDEVICE");
    // Registration outlives the device set, so a failed installation has to remove the device
    // explicitly.
    if (!InstallDriver(set.Get(), &dev, inf)) {
        SetupDiCallClassInstaller(DIF_REMOVE, set.Get(), &dev);
        return 1;
    }
    if (!WaitForInterface(true)) {
        std::fprintf(stderr, "loggerctl: the logger interface did not appear\n");
        return 1;
    }
    return 0;
}

// A service that does not exist counts as success, so remove can be repeated. Errors are kept in
// result rather than returned at once, so that the handles are still closed.
int DeleteDriverService()
{
    SC_HANDLE scm = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    if (!scm) return Fail("OpenSCManager");
    int result = 0;
    SC_HANDLE service = OpenServiceA(scm, kServiceName, SERVICE_ALL_ACCESS);
    if (service) {
        SERVICE_STATUS status;
        // The result is ignored because the driver may already be stopped. A service still running
        // would only be marked for deletion until it stops.
        ControlService(service, SERVICE_CONTROL_STOP, &status);
        if (!DeleteService(service)) result = Fail("DeleteService");
        CloseServiceHandle(service);
    } else if (GetLastError() != ERROR_SERVICE_DOES_NOT_EXIST) {
        result = Fail("OpenService");
    }
    CloseServiceHandle(scm);
    return result;
}

int DeleteDriverFile()
{
    char path[MAX_PATH];
    UINT n = GetSystemDirectoryA(path, MAX_PATH);
    const std::string folder = std::string(path, n) + "\\drivers";
    const std::string file = folder + "\\" + kDriverFile;
    if (!DeleteFileA(file.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) return Fail("DeleteFile");
    // In a 64-bit prefix the installer made syswow64\drivers for the file;
    // a folder that holds anything else stays.
    RemoveDirectoryA(folder.c_str());
    return 0;
}

// The PnP manager makes the interface class key on the first registration and
// leaves it behind, empty, after the last device is removed.
void DeleteEmptyInterfaceClassKey()
{
    // RegDeleteKeyA refuses a key that has subkeys, so a class key still holding registrations
    // stays.
    RegDeleteKeyA(HKEY_LOCAL_MACHINE,
                  "System\\CurrentControlSet\\Control\\DeviceClasses\\{3D9E42B7-18C4-4A6F-9E21-7B05C6D8A3F4}");
}

// Devices go first, so that the driver is no longer in use when its service is stopped and
// deleted; the file goes last. A failure in either of the first two steps ends the sequence and
// leaves the file in place.
int Remove()
{
    if (Unplug() != 0) return 1;
    if (DeleteDriverService() != 0) return 1;
    DeleteEmptyInterfaceClassKey();
    return DeleteDriverFile();
}

}  // namespace

int main(int argc, char** argv)
{
    // A missing command becomes an empty string, matches nothing and ends in the usage text with
    // exit code 2. The command functions return exit codes, where 0 is success, unlike the bool
    // helpers above.
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "plug") return Plug(argc > 2 ? argv[2] : DefaultInf());
    if (command == "unplug") return Unplug();
    if (command == "remove") return Remove();
    if (command == "status") return InterfacePresent() ? 0 : 1;
    std::fprintf(stderr, "usage: loggerctl plug [INF] | unplug | remove | status\n");
    return 2;
}
