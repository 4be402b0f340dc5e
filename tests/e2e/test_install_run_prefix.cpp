/*
 * Prepares and clears the prefix around a run, plants and reads the signing policy, and polls for
 * the program's dialogs. Setup and cleanup both delete the one fixed program folder, so nothing
 * kept there outlasts either. The two waits divide the newest dialog between them: a message box
 * satisfies only WaitForBox, another dialog only WaitForPanel.
 */
#include "e2e/test_install_run_prefix.h"
#include "tools/prefixkit/prefix_kit.h"

#ifndef KV_KORVEL
#error "KV_KORVEL must name the built Korvel.exe"
#endif

const char kProgramFolder[] = "C:\\VexoSetup";
const char kProgramFolderUpper[] = "C:\\VEXOSETUP";

namespace {

const char kDriverSigning[] = "SOFTWARE\\Microsoft\\Driver Signing";

} // namespace

bool MakeProgramFolder()
{
    // Removed first, so files left by an earlier run cannot mix with the fresh package.
    RemoveTree(kProgramFolder);
    CopyTree(SamplePackageDir(), kProgramFolder);
    const std::string korvel = uid::WindowsPath(KV_KORVEL);
    return ::CopyFileA(korvel.c_str(), (std::string(kProgramFolder) + "\\Korvel.exe").c_str(), FALSE) != FALSE;
}

void CleanPrefix()
{
    for (const std::string& folder : RunFolders()) RemoveTree(folder);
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
        // Bytes are listed in memory order: a DWORD of 1 gives "dword:1,0,0,0", a single binary
        // byte "binary:1".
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

bool WaitForPanel(DWORD pid, int id, uid::Window& panel, DWORD timeoutMs)
{
    return uid::WaitUntil([&] {
        uid::Control control;
        // NewestDialog must run first, since it fills the `panel` the other tests read; use
        // `panel` only after a true result.
        return uid::NewestDialog(uid::TopWindows(pid), panel) && !uid::IsMessageBox(panel.hwnd) &&
               uid::FindControl(panel.hwnd, id, control);
    }, timeoutMs);
}

bool WaitForBox(DWORD pid, uid::Window& box, DWORD timeoutMs)
{
    return uid::WaitUntil([&] { return uid::NewestDialog(uid::TopWindows(pid), box) && uid::IsMessageBox(box.hwnd); },
                          timeoutMs);
}
