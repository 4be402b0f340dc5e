#include "e2e/test_install_run_prefix.h"
#include "support/install_run_support.h"

#ifndef KV_KORVEL
#error "KV_KORVEL must name the built Korvel.exe"
#endif

const char kProgramFolder[] = "C:\\VexoSetup";
const char kProgramFolderUpper[] = "C:\\VEXOSETUP";

namespace {

const char kDriverSigning[] = "SOFTWARE\\Microsoft\\Driver Signing";
const char kAppDefaults[] = "Software\\Wine\\AppDefaults\\";

} // namespace

bool MakeProgramFolder()
{
    RemoveTree(kProgramFolder);
    CopyTree(SamplePackageDir(), kProgramFolder);
    const std::string korvel = uid::WindowsPath(KV_KORVEL);
    return ::CopyFileA(korvel.c_str(), (std::string(kProgramFolder) + "\\Korvel.exe").c_str(), FALSE) != FALSE;
}

void CleanPrefix()
{
    RemoveTree(kProgramFolder);
    DeleteMatching(InfDir(), "oem99*.*");
    RemoveRunLeftovers();
}

std::string PolicyValue(HKEY root)
{
    HKEY key;
    if (::RegOpenKeyExA(root, kDriverSigning, 0, KEY_READ, &key) != ERROR_SUCCESS) return "no key";
    BYTE data[16] = {};
    DWORD size = sizeof data, type = 0;
    std::string value = "absent";
    if (::RegQueryValueExA(key, "Policy", nullptr, &type, data, &size) == ERROR_SUCCESS) {
        value = type == REG_DWORD ? "dword:" : type == REG_BINARY ? "binary:" : "other:";
        for (DWORD i = 0; i < size; ++i) value += std::to_string(data[i]) + (i + 1 < size ? "," : "");
    }
    ::RegCloseKey(key);
    return value;
}

void MakePolicyKey(HKEY root)
{
    HKEY key;
    if (::RegCreateKeyExA(root, kDriverSigning, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    const DWORD warn = 1;
    if (root == HKEY_CURRENT_USER)
        ::RegSetValueExA(key, "Policy", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&warn), sizeof warn);
    else
        ::RegSetValueExA(key, "Policy", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&warn), 1);
    ::RegCloseKey(key);
}

KorvelVersion::KorvelVersion(const std::string& version, const std::string& program)
    : m_key(kAppDefaults + program)
{
    HKEY key;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, m_key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    char old[32] = {};
    DWORD size = sizeof old - 1;
    m_bHad = ::RegQueryValueExA(key, "Version", nullptr, nullptr, reinterpret_cast<BYTE*>(old), &size) == ERROR_SUCCESS;
    m_old = old;
    ::RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version.c_str()),
                     static_cast<DWORD>(version.size() + 1));
    ::RegCloseKey(key);
}

KorvelVersion::~KorvelVersion()
{
    HKEY key;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, m_key.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    if (m_bHad)
        ::RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(m_old.c_str()),
                         static_cast<DWORD>(m_old.size() + 1));
    else
        ::RegDeleteValueA(key, "Version");
    ::RegCloseKey(key);
}

bool InfFolderHoldsCopyOf(const std::string& content)
{
    const std::string inf = InfDir();
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((inf + "*.inf").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    bool held = false;
    do {
        held = found.nFileSizeLow == content.size() && ReadTextFile(inf + found.cFileName) == content;
    } while (!held && ::FindNextFileA(search, &found));
    ::FindClose(search);
    return held;
}

bool WaitForPanel(DWORD pid, int id, uid::Window& panel, DWORD timeoutMs)
{
    return uid::WaitUntil([&] {
        uid::Control control;
        return uid::NewestDialog(uid::TopWindows(pid), panel) && !uid::IsMessageBox(panel.hwnd) &&
               uid::FindControl(panel.hwnd, id, control);
    }, timeoutMs);
}

bool WaitForBox(DWORD pid, uid::Window& box, DWORD timeoutMs)
{
    return uid::WaitUntil([&] { return uid::NewestDialog(uid::TopWindows(pid), box) && uid::IsMessageBox(box.hwnd); },
                          timeoutMs);
}
