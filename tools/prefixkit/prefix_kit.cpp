#include "tools/prefixkit/prefix_kit.h"
#include <setupapi.h>
#include <cfgmgr32.h>
#include <algorithm>
#include <utility>
#include <cstring>
#include "platform/platform.h"
#include "platform/setup_library.h"
#include "engine/ostrand.h"
#include "install/product_files.h"
#include "framework/seam.h"

#ifndef KORVEL_SAMPLE_PACKAGE
#error "KORVEL_SAMPLE_PACKAGE must name the sample package folder"
#endif

// The macro must be a string literal holding an absolute host path, since it is appended straight
// to the drive: "/src/pkg" becomes "Z:\src\pkg".
std::string SamplePackageDir()
{
    // The source tree is reached through Wine's drive Z:, the root of the host.
    std::string path = std::string("Z:") + KORVEL_SAMPLE_PACKAGE;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// Creates the target before its contents, because CopyFileA makes no folders. An existing target
// is merged into: files of the same name are overwritten and others stay. Failures are not
// reported.
void CopyTree(const std::string& from, const std::string& to)
{
    ::CreateDirectoryA(to.c_str(), nullptr);
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((from + "\\*").c_str(), &found);
    // The target folder exists by now, so a missing source leaves it empty.
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = found.cFileName;
        // Every folder lists itself and its parent; following either would make the recursion run
        // in circles or climb out of the tree.
        if (name == "." || name == "..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CopyTree(from + "\\" + name, to + "\\" + name);
        else
            ::CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE);
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
}

// Works from the leaves up, because RemoveDirectoryA only removes an empty folder. Attributes are
// reset before each deletion, as DeleteFileA refuses read-only files. A path that does not exist
// is no problem: the search finds nothing and the last call simply fails.
void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((path + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            std::string child = path + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(child);
            } else {
                ::SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileA(child.c_str());
            }
        } while (::FindNextFileA(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryA(path.c_str());
}

std::string MakeProgramFolder(const std::string& name)
{
    ::CreateDirectoryA("C:\\KorvelTest", nullptr);
    std::string folder = "C:\\KorvelTest\\" + name;
    // CopyTree merges into what it finds, so without this step files from an earlier use of the
    // same name would survive.
    RemoveTree(folder);
    CopyTree(SamplePackageDir(), folder);
    return folder;
}

// True for a folder as well as for a file.
bool FileExists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Gives INVALID_FILE_ATTRIBUTES when the path does not exist; that value has every bit set, so
// compare against it before testing single flags.
DWORD FileAttributes(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str());
}

// Replaces the whole file. The old attributes are reset first because CREATE_ALWAYS is denied on
// an existing read-only or hidden file. The requested attributes come last, once the content is
// written and the handle closed. If the file cannot be opened nothing is written and the caller is
// not told.
void WriteTextFile(const std::string& path, const std::string& content, DWORD attributes)
{
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    ::WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    ::CloseHandle(file);
    if (attributes != FILE_ATTRIBUTE_NORMAL) ::SetFileAttributesA(path.c_str(), attributes);
}

// Returns the bytes unchanged, without line-end conversion. A file that cannot be opened gives the
// same empty string as an empty one; use FileExists to tell them apart.
std::string ReadTextFile(const std::string& path)
{
    // Sharing for writing lets the read succeed while another handle has the file open for
    // writing.
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    std::string content(::GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    if (!content.empty()) ::ReadFile(file, &content[0], static_cast<DWORD>(content.size()), &read, nullptr);
    ::CloseHandle(file);
    // Cuts the string to the bytes really read, so a failed read gives an empty string and not a
    // run of zeros.
    content.resize(read);
    return content;
}

std::string WindowsDir()
{
    char folder[MAX_PATH] = {};
    ::GetWindowsDirectoryA(folder, MAX_PATH);
    return folder;
}

std::string InfDir()
{
    return WindowsDir() + "\\inf\\";
}

// Compares by content because the name of the copy is not known beforehand. The first match ends
// the search, so with several identical files the one listed first is returned.
std::string InfCopyOf(const std::string& content)
{
    const std::string inf = InfDir();
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((inf + "*.inf").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return "";
    std::string copy;
    do {
        // The size check comes first, so only files of the right length are opened and read.
        if (found.nFileSizeLow == content.size() && ReadTextFile(inf + found.cFileName) == content)
            copy = inf + found.cFileName;
    } while (copy.empty() && ::FindNextFileA(search, &found));
    ::FindClose(search);
    return copy;
}

// The PNF name comes from swapping the last three characters: "oem3.inf" gives "oem3.PNF". One
// call removes one copy, the one InfCopyOf finds first.
void DeleteInfCopyOf(const std::string& content)
{
    const std::string copy = InfCopyOf(content);
    if (copy.empty()) return;
    ::SetFileAttributesA(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(copy.c_str());
    ::DeleteFileA((copy.substr(0, copy.size() - 3) + "PNF").c_str());
}

// GetTempPathA ends its result in a backslash, so pattern and names are appended without a
// separator.
std::vector<std::string> RunFolders()
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    std::vector<std::string> folders;
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((std::string(temp) + "KorvelRun*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return folders;
    do {
        folders.push_back(std::string(temp) + found.cFileName);
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    return folders;
}

bool ThisProgramUnderWow64()
{
    using IsWow64Fn = BOOL(WINAPI*)(HANDLE, PBOOL);
    // Looked up at run time because old Windows versions do not export it; where it is missing the
    // answer is false.
    FARPROC entry = ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "IsWow64Process");
    BOOL wow64 = FALSE;
    return entry && reinterpret_cast<IsWow64Fn>(reinterpret_cast<void*>(entry))(::GetCurrentProcess(), &wow64) && wow64;
}

// Windows redirects System32 for a 32-bit program on 64-bit Windows, and the Sysnative alias
// exists only for such a program, so each case needs its own name.
std::string NativeSystemDir()
{
    return WindowsDir() + (ThisProgramUnderWow64() ? "\\Sysnative\\" : "\\System32\\");
}

std::string DriversDir()
{
    return NativeSystemDir() + "Drivers\\";
}

// Attributes are reset first so that files planted as read-only can be deleted too. A file that is
// already gone only makes the calls fail, which is ignored.
PlantedFiles::~PlantedFiles()
{
    for (const std::string& path : m_paths) {
        ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileA(path.c_str());
    }
}

// The path is recorded even if writing failed. A file already at that path is overwritten now and
// deleted at the end, not restored. The returned reference points into m_paths and holds only
// until the next Add, which may move the strings.
const std::string& PlantedFiles::Add(const std::string& path, const std::string& content, DWORD attributes)
{
    WriteTextFile(path, content, attributes);
    m_paths.push_back(path);
    return m_paths.back();
}

// Opens only an existing file and never creates one. On failure the object still exists without a
// handle, so check IsOpen before relying on the lock.
HeldFile::HeldFile(const std::string& path, DWORD share)
    : m_handle(::CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
{
}

HeldFile::~HeldFile()
{
    if (m_handle != INVALID_HANDLE_VALUE) ::CloseHandle(m_handle);
}

// Inserts are ignored because no arguments are supplied for placeholders such as %1, which stay in
// the text. An unknown code makes n zero and the result empty.
std::string SystemText(DWORD code)
{
    char text[1024];
    DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                               MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof text, nullptr);
    return std::string(text, n);
}

namespace {

// Calls fn for every device of the tree that lists hardwareId; stops when fn answers false.
template <class Fn>
void ForEachDeviceWithHardwareId(const std::string& hardwareId, Fn fn)
{
    // Without DIGCF_PRESENT the list also includes devices that are not plugged in, such as
    // planted ones. The walk goes through the whole list, whatever fn returns.
    HDEVINFO devices = ::SetupDiGetClassDevsA(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES);
    if (devices == INVALID_HANDLE_VALUE) return;
    SP_DEVINFO_DATA device = {};
    // SetupAPI rejects the structure unless its size is filled in before the call.
    device.cbSize = sizeof device;
    for (DWORD i = 0; ::SetupDiEnumDeviceInfo(devices, i, &device); ++i) {
        char ids[2048] = {};
        // The two bytes held back stay zero, so the list below is terminated even if the stored
        // value is not. A device without hardware ids, or with a list too long for the buffer, is
        // skipped.
        if (!::SetupDiGetDeviceRegistryPropertyA(devices, &device, SPDRP_HARDWAREID, nullptr,
                                                 reinterpret_cast<BYTE*>(ids), sizeof ids - 2, nullptr))
            continue;
        // The ids lie one after another, each ending in a zero, with an empty string closing the
        // list: "A\0B\0\0" is visited as "A", then "B".
        for (const char* id = ids; *id; id += std::strlen(id) + 1) {
            if (_stricmp(id, hardwareId.c_str()) == 0) {
                fn(devices, device);
                // Leaves the id loop only, so fn runs once for a device even if the id is listed
                // twice.
                break;
            }
        }
    }
    ::SetupDiDestroyDeviceInfoList(devices);
}

std::string g_commandLine;
// Hands out the string's own buffer, which stays valid until UseCommandLine assigns a new text.
LPSTR WINAPI FakeCommandLine() { return &g_commandLine[0]; }

std::string g_programFile;
// As Windows does: the path, cut to the buffer (zero-terminated from Windows
// XP on), and its length.
DWORD WINAPI FakeModuleFileName(HMODULE module, LPSTR name, DWORD size)
{
    // A null module means the running program itself; the path of any other module is still asked
    // of Windows.
    if (module != nullptr) return RealWin().GetModuleFileNameA(module, name, size);
    if (size == 0) return 0;
    // One byte is kept for the terminator. With a 20-character path, a size of 10 copies 9
    // characters and returns 10, while a size of 21 copies all and returns 20. A result equal to
    // size therefore means the path was cut.
    const DWORD length = static_cast<DWORD>(std::min<size_t>(g_programFile.size(), size - 1));
    std::memcpy(name, g_programFile.data(), length);
    name[length] = '\0';
    if (length < g_programFile.size()) {
        ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    return length;
}

// The node number is a mere token: Reenumerate accepts any node and does nothing with it.
CONFIGRET WINAPI LocateRoot(PDEVINST devInst, DEVINSTID_A, ULONG)
{
    *devInst = 1;
    return CR_SUCCESS;
}
CONFIGRET WINAPI Reenumerate(DEVINST, ULONG) { return CR_SUCCESS; }

// Read by GetProcAddressLikeWindows on each lookup: while false, the two device-removal functions
// below are not handed out.
bool g_removalAsksForRestart = false;
// Windows takes the parameters of a device removal; Wine 8 refuses them.
BOOL WINAPI TakeClassInstallParams(HDEVINFO, PSP_DEVINFO_DATA, PSP_CLASSINSTALL_HEADER, DWORD) { return TRUE; }
// The install parameters after a removal whose driver stays loaded. Windows
// keeps the removed device in the list and answers for it; Wine drops it.
BOOL WINAPI InstallParamsAskingForRestart(HDEVINFO devices, PSP_DEVINFO_DATA device, PSP_DEVINSTALL_PARAMS_A params)
{
    if (!params || params->cbSize != sizeof *params) {
        ::SetLastError(ERROR_INVALID_USER_BUFFER);
        return FALSE;
    }
    // The real answer is used where there is one. If the query fails, the caller gets a blank
    // structure with its size restored, so it remains valid for later calls.
    if (!::SetupDiGetDeviceInstallParamsA(devices, device, params)) {
        *params = {};
        params->cbSize = sizeof *params;
    }
    // Added with OR, so flags from the real answer are kept.
    params->Flags |= DI_NEEDREBOOT;
    return TRUE;
}

// The cast drops the signature, so fn must match the real function's parameters and calling
// convention exactly. The step through void (*)() is the generic form that GCC accepts without a
// cast warning.
template <class Fn>
FARPROC AsProc(Fn fn)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(fn));
}

bool g_updateNeedsTheUser = false;

// A driver update that Windows cannot finish without the user (it asks
// whether to trust the publisher): told not to ask, it refuses as Windows
// does; otherwise it asks, through the seam's box.
BOOL WINAPI UpdateNeedingTheUser(HWND, LPCSTR, LPCSTR, DWORD flags, PBOOL restart)
{
    if (flags & INSTALLFLAG_NONINTERACTIVE) {
        ::SetLastError(ERROR_REQUIRES_INTERACTIVE_WINDOWSTATION);
        return FALSE;
    }
    g_Win.MessageBoxA(nullptr, "Windows can't verify the publisher of this driver software.", "Windows Security",
                      MB_OKCANCEL | MB_ICONWARNING);
    if (restart) *restart = FALSE;
    return TRUE;
}

FARPROC WINAPI GetProcAddressLikeWindows(HMODULE module, LPCSTR name)
{
    if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0) {
        if (g_updateNeedsTheUser && std::strcmp(name, "UpdateDriverForPlugAndPlayDevicesA") == 0)
            return AsProc(UpdateNeedingTheUser);
        if (std::strcmp(name, "CM_Locate_DevNodeA") == 0) return AsProc(LocateRoot);
        if (std::strcmp(name, "CM_Reenumerate_DevNode") == 0) return AsProc(Reenumerate);
        if (g_removalAsksForRestart && std::strcmp(name, "SetupDiSetClassInstallParamsA") == 0)
            return AsProc(TakeClassInstallParams);
        if (g_removalAsksForRestart && std::strcmp(name, "SetupDiGetDeviceInstallParamsA") == 0)
            return AsProc(InstallParamsAskingForRestart);
    }
    return RealWin().GetProcAddress(module, name);
}

DWORD g_ostrandHandles = 0;
DWORD g_ostrandDevices = 0;
// The handle given out for the Ostrand device: a real one, so closing it works.
HANDLE g_ostrandHandle = nullptr;

// Opening the Ostrand path, in any letter case, yields a new event that the caller owns and
// closes. OstrandControl recognises only the handle given out last.
HANDLE WINAPI CreateFileWithOstrand(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                    DWORD disposition, DWORD flags, HANDLE templateFile)
{
    if (_stricmp(name, kOstrandDevicePath) != 0)
        return RealWin().CreateFileA(name, access, share, security, disposition, flags, templateFile);
    g_ostrandHandle = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    return g_ostrandHandle;
}

BOOL WINAPI OstrandControl(HANDLE device, DWORD code, LPVOID in, DWORD inSize, LPVOID out, DWORD outSize,
                           LPDWORD returned, LPOVERLAPPED overlapped)
{
    if (device != g_ostrandHandle)
        return RealWin().DeviceIoControl(device, code, in, inSize, out, outSize, returned, overlapped);
    // The counters go into the input buffer, which must have room for two DWORDs, hence 8 bytes.
    // Other codes on this handle succeed without doing anything, and returned is left untouched.
    if (code == IOCTL_OSTRAND_USAGE && in && inSize >= 8) {
        DWORD* counters = static_cast<DWORD*>(in);
        counters[0] = g_ostrandHandles;
        counters[1] = g_ostrandDevices;
    }
    return TRUE;
}

BOOL WINAPI Windows98Version(LPOSVERSIONINFOA info)
{
    info->dwMajorVersion = 4;
    info->dwMinorVersion = 10;
    info->dwBuildNumber = 1998;
    info->dwPlatformId = VER_PLATFORM_WIN32_WINDOWS;
    info->szCSDVersion[0] = '\0';
    return TRUE;
}

HANDLE WINAPI CreateFileRespectingReadOnly(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                           DWORD disposition, DWORD flags, HANDLE templateFile)
{
    const DWORD attributes = ::GetFileAttributesA(name);
    // A missing file has to be excluded explicitly: INVALID_FILE_ATTRIBUTES has every bit set and
    // would pass for read-only, so creating new files would be refused.
    if ((access & (GENERIC_WRITE | FILE_WRITE_DATA)) && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_READONLY)) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return RealWin().CreateFileA(name, access, share, security, disposition, flags, templateFile);
}

std::vector<DWORD> g_pauses;
void WINAPI RecordPause(DWORD ms) { g_pauses.push_back(ms); }

} // namespace

int CountDevicesWithHardwareId(const std::string& hardwareId)
{
    int count = 0;
    ForEachDeviceWithHardwareId(hardwareId, [&](HDEVINFO, SP_DEVINFO_DATA&) { ++count; });
    return count;
}

void RemoveDevicesWithHardwareId(const std::string& hardwareId)
{
    ForEachDeviceWithHardwareId(hardwareId, [](HDEVINFO devices, SP_DEVINFO_DATA& device) {
        ::SetupDiRemoveDevice(devices, &device);
    });
}

bool PlantDevice(const std::string& hardwareId)
{
    GUID classGuid = { 0xe2d1cdee, 0xb601, 0x4b5d, { 0x80, 0xea, 0x73, 0x9f, 0xcb, 0xa8, 0x02, 0xbf } };
    HDEVINFO set = ::SetupDiCreateDeviceInfoList(&classGuid, nullptr);
    if (set == INVALID_HANDLE_VALUE) return false;
    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof device;
    // The property is a list of strings, so one zero ends the id and the second ends the list.
    const std::string ids = hardwareId + std::string(2, '\0');
    // The order matters: the device must exist in the set before it can take the hardware id, and
    // registering it comes last, so that it outlives the set destroyed below. A failing step skips
    // the rest. DICD_GENERATE_ID picks a fresh instance id, so planting twice gives two devices.
    const bool ok =
        ::SetupDiCreateDeviceInfoA(set, "VexoLogger", &classGuid, nullptr, nullptr, DICD_GENERATE_ID, &device) &&
        ::SetupDiSetDeviceRegistryPropertyA(set, &device, SPDRP_HARDWAREID, reinterpret_cast<const BYTE*>(ids.data()),
                                            static_cast<DWORD>(ids.size())) &&
        ::SetupDiCallClassInstaller(DIF_REGISTERDEVICE, set, &device);
    ::SetupDiDestroyDeviceInfoList(set);
    return ok;
}

// Collects the names first and deletes after the search is closed, so the deletions cannot disturb
// the enumeration.
void DeleteMatching(const std::string& folder, const std::string& pattern)
{
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((folder + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    std::vector<std::string> names;
    do {
        names.push_back(found.cFileName);
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    for (const std::string& name : names) {
        ::SetFileAttributesA((folder + name).c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileA((folder + name).c_str());
    }
}

void RemoveRunLeftovers()
{
    // Covers INF and PNF files that keep the driver's own name. Copies named oemN.inf do not
    // match; DeleteInfCopyOf finds those by content.
    DeleteMatching(InfDir(), "Vexo_USB*.*");
    // Under WOW64 the two paths are different folders, as the second is redirected. Elsewhere they
    // are the same one and the second pass finds nothing.
    for (const std::string& drivers : { DriversDir(), WindowsDir() + "\\System32\\Drivers\\" })
        DeleteMatching(drivers, "Vexo_USB*.sys");
    for (const char* id : { "*OSTRAND6", "USB\\VID_5F3C&PID_0101" }) RemoveDevicesWithHardwareId(id);
    for (HKEY root : { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE })
        ::RegDeleteKeyA(root, "SOFTWARE\\Microsoft\\Driver Signing");
    RemoveRegistration();
}

namespace {
const char kSessionManager[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
const char kPendingRenames[] = "PendingFileRenameOperations";

// The value as pairs of source and new name, the "\??\" in front of a source taken off.
std::vector<std::pair<std::string, std::string>> PendingRenames()
{
    std::vector<std::pair<std::string, std::string>> pairs;
    HKEY key;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return pairs;
    DWORD size = 0, type = 0;
    std::vector<char> data;
    if (::RegQueryValueExA(key, kPendingRenames, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && size > 0) {
        // Two extra zeros guarantee that each string read below ends inside the buffer.
        data.assign(size + 2, '\0');
        ::RegQueryValueExA(key, kPendingRenames, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
    }
    ::RegCloseKey(key);
    std::vector<std::string> strings;
    for (size_t at = 0; at < size && at < data.size();) {
        const std::string text(data.data() + at);
        strings.push_back(text);
        at += text.size() + 1;
    }
    for (size_t i = 0; i + 1 < strings.size(); i += 2) {
        std::string source = strings[i];
        if (source.compare(0, 4, "\\??\\") == 0) source.erase(0, 4);
        pairs.emplace_back(source, strings[i + 1]);
    }
    return pairs;
}
}  // namespace

// The registry view in which the entry lives: the native one, which a 32-bit
// program on 64-bit Windows reaches only by asking for it.
REGSAM EntryRegistryView()
{
    const REGSAM kWow64_64Key = 0x0100;  // KEY_WOW64_64KEY, which these headers hide
    return ThisProgramUnderWow64() ? kWow64_64Key : 0;
}

// RegDeleteKeyA cannot name a registry view, so under WOW64 the Ex variant is needed to reach the
// native one. It is looked up at run time because older Windows versions lack it.
void DeleteNativeKey(const std::string& path)
{
    using DeleteKeyExFn = LONG(WINAPI*)(HKEY, LPCSTR, REGSAM, DWORD);
    FARPROC entry = ::GetProcAddress(::GetModuleHandleA("advapi32.dll"), "RegDeleteKeyExA");
    if (EntryRegistryView() && entry)
        reinterpret_cast<DeleteKeyExFn>(reinterpret_cast<void*>(entry))(HKEY_LOCAL_MACHINE, path.c_str(), EntryRegistryView(), 0);
    else
        ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, path.c_str());
}

std::string KeptFolderPath()
{
    return std::string("C:\\Program Files\\") + kKeptFolderName;
}

std::string UninstallEntryPath()
{
    return std::string("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + kUninstallKeyName;
}

std::string UninstallEntryValue(const std::string& name)
{
    HKEY key;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, UninstallEntryPath().c_str(), 0, KEY_QUERY_VALUE | EntryRegistryView(), &key) !=
        ERROR_SUCCESS)
        return "no entry";
    char data[2048] = {};
    // The byte held back stays zero and ends the text. A value too long for the buffer makes the
    // query fail and reads as "absent".
    DWORD size = sizeof data - 1, type = 0;
    std::string value = "absent";
    if (::RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data), &size) == ERROR_SUCCESS)
        value = type == REG_DWORD ? std::to_string(*reinterpret_cast<const DWORD*>(data)) : std::string(data);
    ::RegCloseKey(key);
    return value;
}

std::vector<std::string> PendingDeletions()
{
    std::vector<std::string> deletions;
    for (const auto& rename : PendingRenames())
        if (rename.second.empty()) deletions.push_back(rename.first);
    return deletions;
}

void RemoveRegistration()
{
    DeleteNativeKey(UninstallEntryPath());
    RemoveTree(KeptFolderPath());
    // The pending deletions of the kept folder and of the driver's files go; any others stay.
    std::string kept;
    bool changed = false;
    for (const auto& rename : PendingRenames()) {
        // Only this copy is put in upper case for the comparison; entries that stay are written
        // back in their own spelling.
        std::string source = rename.first;
        ::CharUpperBuffA(&source[0], static_cast<DWORD>(source.size()));
        if (source.find("\\VEXO USB DRIVER SETUP") != std::string::npos || source.find("\\VEXO_USB") != std::string::npos) {
            changed = true;
            continue;
        }
        // Puts back the prefix PendingRenames took off. The new name was never stripped, and an
        // empty one still gets its zero, which keeps the pairs aligned.
        kept += "\\??\\" + rename.first + std::string(1, '\0') + rename.second + std::string(1, '\0');
    }
    // With nothing to drop, the value is not rewritten at all.
    if (!changed) return;
    HKEY key;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    if (kept.empty()) {
        ::RegDeleteValueA(key, kPendingRenames);
    } else {
        // The extra zero closes the list after the last pair.
        kept += '\0';
        ::RegSetValueExA(key, kPendingRenames, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(kept.data()),
                         static_cast<DWORD>(kept.size()));
    }
    ::RegCloseKey(key);
}

void UseCommandLine(const std::string& commandLine)
{
    g_commandLine = commandLine;
    g_Win.GetCommandLineA = FakeCommandLine;
}

void UseProgramFile(const std::string& path)
{
    g_programFile = path;
    g_Win.GetModuleFileNameA = FakeModuleFileName;
}

void ReenumerateLikeWindows()
{
    g_removalAsksForRestart = false;
    g_updateNeedsTheUser = false;
    g_Win.GetProcAddress = GetProcAddressLikeWindows;
}

void RemovedDevicesAskForRestart()
{
    g_removalAsksForRestart = true;
    g_updateNeedsTheUser = false;
    g_Win.GetProcAddress = GetProcAddressLikeWindows;
}

void DriverUpdatesNeedTheUser()
{
    ReenumerateLikeWindows();
    g_updateNeedsTheUser = true;
}

// Both replacements are needed together: the first gives out the handle by which the second
// recognises the device.
void OstrandInUse(DWORD openHandles, DWORD connectedDevices)
{
    g_ostrandHandles = openHandles;
    g_ostrandDevices = connectedDevices;
    g_Win.CreateFileA = CreateFileWithOstrand;
    g_Win.DeviceIoControl = OstrandControl;
}

void PretendWindows98()
{
    g_Win.GetVersionExA = Windows98Version;
}

void ReadOnlyFilesRefuseWriting()
{
    g_Win.CreateFileA = CreateFileRespectingReadOnly;
}

// The reference is to the shared list, which fills as pauses happen, so it can be taken before the
// run and read afterwards. The next call empties it.
std::vector<DWORD>& RecordPauses()
{
    g_pauses.clear();
    g_Win.Sleep = RecordPause;
    return g_pauses;
}

