/*
 * Makes files, folders and registry keys through three helpers, each of which notes in a member
 * list what the destructor has to take away. The constructor joins the steps with && into m_ok, so
 * the first failure skips the rest, while whatever was noted by then is still removed. Folders and
 * keys that existed beforehand are left alone; a file is overwritten and later deleted even if it
 * was there before.
 */
#include "e2e/launch_evidence.h"
#include "platform/platform.h"
#include "tools/prefixkit/prefix_kit.h"

namespace {

const char kInf[] =
    "[Version]\r\nSignature=\"$Windows NT$\"\r\nClass=USB\r\nProvider=Vexo\r\n\r\n"
    "[Models]\r\n%VexoLogger%=Install,USB\\VID_5F3C&PID_0101\r\n";

} // namespace

PlantedEvidence::PlantedEvidence(int state)
{
    if (state == 0) return;
    const std::string win = WindowsDir();
    m_ok = File(win + "\\inf\\oem97.inf", kInf);
    if (state != 1) return;
    const bool is64 = Is64BitWindows();
    // The native drivers folder, as this program reaches it (through Sysnative
    // when it is a 32-bit one on 64-bit Windows).
    m_ok = m_ok && File(DriversDir() + (is64 ? "Vexo_USBdrv64_10_02.sys" : "Vexo_USBdrv10_01.sys"), "driver");
    // The parent key gets its own call because RegCreateKeyExA would make it silently along with
    // the child, and it would then stay behind.
    m_ok = m_ok && Key("SYSTEM\\ControlSet001\\Enum\\USB") && Key("SYSTEM\\ControlSet001\\Enum\\USB\\Vid_5F3C&PID_0101");
    if (is64) {
        // Where 64-bit Windows keeps its driver store; a 32-bit program's
        // System32\DriverStore is redirected to SysWOW64 on 64-bit Vista and in Wine.
        const std::string store = NativeSystemDir() + "DriverStore";
        // CreateDirectoryA makes one level only, so each folder needs its parent first.
        m_ok = m_ok && Folder(store) && Folder(store + "\\FileRepository") &&
               Folder(store + "\\FileRepository\\vexo_usbdrv10_02.inf_amd64_neutral_5f3c0101");
    }
}

PlantedEvidence::~PlantedEvidence()
{
    for (const std::string& f : m_files) ::DeleteFileA(f.c_str());
    // Last made goes first: RemoveDirectoryA needs an empty folder, and RegDeleteKeyA refuses a
    // key that still has subkeys.
    for (auto it = m_folders.rbegin(); it != m_folders.rend(); ++it) ::RemoveDirectoryA(it->c_str());
    for (auto it = m_keys.rbegin(); it != m_keys.rend(); ++it) ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, it->c_str());
}

bool PlantedEvidence::File(const std::string& path, const std::string& content)
{
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = ::WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
                    written == content.size();
    ::CloseHandle(h);
    // Noted even after a failed or short write, so that a partial file is deleted too.
    m_files.push_back(path);
    return ok;
}

bool PlantedEvidence::Folder(const std::string& path)
{
    if (::CreateDirectoryA(path.c_str(), nullptr)) {
        m_folders.push_back(path);
        return true;
    }
    return ::GetLastError() == ERROR_ALREADY_EXISTS;
}

bool PlantedEvidence::Key(const std::string& path)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                          &disposition) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    if (disposition == REG_CREATED_NEW_KEY) m_keys.push_back(path);
    return true;
}
