/*
 * Registers a VxD under the VxD services key in the registry and loads or unloads it through
 * requests to the VxD loader. Create and Delete touch only the registry, Start and Stop only the
 * loader, so neither pair notices what the other has done. Start and Stop need m_hVxdLdr to be
 * open. Loading goes by the full path in m_sPath, unloading by the file name in m_sFileName.
 */
#include "engine/driver_nonwdm.h"
#include <cctype>
#include <cstring>
#include "engine/engine_output.h"
#include "framework/seam.h"

namespace {

// The VxD loader's requests.
const DWORD kVxdLoad = 1;
const DWORD kVxdUnload = 2;
// A VxD loaded several times needs one unload request per load.
const int kMaxUnloads = 1000;

// The unload request: -1, then the VxD's name in capitals.
struct VxdUnloadBlock {
    DWORD id;
    char name[256];
};
// The struct is handed to the loader as raw bytes: 4 for the id and 256 for the name, with no
// padding between them.
static_assert(sizeof(VxdUnloadBlock) == 260, "the loader expects a 260-byte block");

CCString VxdKeyPath(const CCString& name)
{
    return CCString("System\\CurrentControlSet\\Services\\VxD\\") + name;
}

}  // namespace

// An existing key is opened instead of created and its two values are written again, so a repeated
// Create refreshes the entry. If a value cannot be written, the key stays behind. Registry calls
// return their error code directly, which is why GetLastError is not used here.
int CDriverVXD::Create()
{
    const CCString key = VxdKeyPath(m_sName);
    HKEY opened = nullptr;
    DWORD disposition = 0;
    LONG status = ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                    nullptr, &opened, &disposition);
    if (status != ERROR_SUCCESS) {
        ReportError("Cannot create registry key \"%s\": %s\n", key.c_str(), ErrorText(status).c_str());
        return ACTION_FAILED;
    }
    ScopedRegKey entry(opened);

    const BYTE start = 0;
    status = ::RegSetValueExA(entry.Get(), "Start", 0, REG_BINARY, &start, sizeof start);
    if (status != ERROR_SUCCESS) {
        ReportError("Cannot set registry value \"%s\": %s\n", (key + "\\Start").c_str(), ErrorText(status).c_str());
        return ACTION_FAILED;
    }
    const CCString staticVxd = CCString("*") + m_sFileName;
    // The length of a REG_SZ value counts the terminating zero, hence the + 1.
    status = ::RegSetValueExA(entry.Get(), "StaticVxD", 0, REG_SZ, reinterpret_cast<const BYTE*>(staticVxd.c_str()),
                              staticVxd.Length() + 1);
    if (status != ERROR_SUCCESS) {
        ReportError("Cannot set registry value \"%s\": %s\n", (key + "\\StaticVxD").c_str(),
                    ErrorText(status).c_str());
        return ACTION_FAILED;
    }
    return ACTION_OK;
}

// A missing key is an error here, so a second Delete in a row answers ACTION_FAILED.
int CDriverVXD::Delete()
{
    const CCString key = VxdKeyPath(m_sName);
    const LONG status = ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, key);
    if (status != ERROR_SUCCESS) {
        ReportError("Cannot delete registry key \"%s\": %s\n", key.c_str(), ErrorText(status).c_str());
        return ACTION_FAILED;
    }
    return ACTION_OK;
}

int CDriverVXD::Start()
{
    DWORD returned = 0;
    if (!g_Win.DeviceIoControl(m_hVxdLdr.Get(), kVxdLoad, const_cast<char*>(m_sPath.c_str()), m_sPath.Length() + 1,
                               nullptr, 0, &returned, nullptr)) {
        ReportError("DeviceIoControl failed for %s: %s\n", m_sPath.c_str(), LastErrorText().c_str());
        return ACTION_FAILED;
    }
    return ACTION_OK;
}

int CDriverVXD::Stop()
{
    // A name longer than the block holds is cut, so the block stays zero-terminated.
    VxdUnloadBlock block = {};
    block.id = 0xFFFFFFFF;
    std::strncpy(block.name, m_sFileName, sizeof block.name - 1);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 may have.
    for (char& c : block.name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    int unloaded = 0;
    DWORD returned = 0;
    // The loop runs until the loader refuses. A VxD loaded three times gives three successes and a
    // refusal, so unloaded ends at 3 and Stop succeeds. If the first request is refused, the count
    // stays 0 and Stop fails. The limit keeps a loader that never refuses from holding the loop
    // forever.
    while (unloaded < kMaxUnloads
           && g_Win.DeviceIoControl(m_hVxdLdr.Get(), kVxdUnload, &block, sizeof block, nullptr, 0, &returned,
                                    nullptr))
        ++unloaded;
    if (unloaded == 0) {
        ReportError("Could not unload driver, or driver was previously loaded \n");
        return ACTION_FAILED;
    }
    return ACTION_OK;
}
