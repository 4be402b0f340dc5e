/*
 * Changes the registry values that decide which Windows version Wine reports, and undoes the
 * changes in the destructor. The constructor makes the program's key, then passes its value
 * changes through Change, which records the old value in m_saved before writing. The destructor
 * walks that list backwards, then deletes the program's key if the constructor created it. Set()
 * is true only when all the writes succeeded.
 */
#include "support/wine_app_version.h"
#include "framework/handles.h"

namespace {

const char kVersion[] = "Version";
const char kNtVersionKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion";

// The file name of a program given by name or by path (either slash).
std::string FileNameOf(const std::string& program)
{
    // "build/Korvel64.exe" gives "Korvel64.exe"; a bare name comes back whole.
    const size_t slash = program.find_last_of("\\/");
    return slash == std::string::npos ? program : program.substr(slash + 1);
}

bool Write(HKEY key, const char* name, const char* value)
{
    if (!value) {
        // A value that is already missing counts as deleted, so clearing an unset version is no
        // failure.
        const LONG status = ::RegDeleteValueA(key, name);
        return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }
    // The size includes the closing zero: "22631" is written as 6 bytes.
    return ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                            static_cast<DWORD>(std::string(value).size() + 1)) == ERROR_SUCCESS;
}

} // namespace

WineAppVersion::WineAppVersion(const std::string& program, const std::string& version)
    : m_appKey("Software\\Wine\\AppDefaults\\" + FileNameOf(program))
{
    {
        ScopedRegKey key;
        DWORD disposition = 0;
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, m_appKey.c_str(), 0, nullptr, 0, KEY_QUERY_VALUE, nullptr,
                              key.Put(), &disposition) != ERROR_SUCCESS)
            return;
        // Has to be learned here, because Change also opens with create and would then find the
        // key existing.
        m_bMadeAppKey = disposition == REG_CREATED_NEW_KEY;
    }
    if (version != "win11") {
        m_bSet = Change(HKEY_CURRENT_USER, m_appKey, kVersion, version.c_str());
        return;
    }
    // The chain stops at the first failure; the changes recorded up to there are still undone by
    // the destructor.
    m_bSet = Change(HKEY_CURRENT_USER, m_appKey, kVersion, nullptr) &&
             Change(HKEY_CURRENT_USER, "Software\\Wine", kVersion, nullptr) &&
             Change(HKEY_LOCAL_MACHINE, kNtVersionKey, "CurrentVersion", "10.0") &&
             Change(HKEY_LOCAL_MACHINE, kNtVersionKey, "CurrentBuildNumber", "22631") &&
             Change(HKEY_LOCAL_MACHINE, kNtVersionKey, "CurrentBuild", "22631");
}

bool WineAppVersion::Change(HKEY root, const std::string& key, const char* name, const char* value)
{
    ScopedRegKey opened;
    if (::RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, opened.Put(),
                          nullptr) != ERROR_SUCCESS)
        return false;
    char old[256] = {};
    // One byte is held back, so old stays terminated even when the stored string has no closing
    // zero.
    DWORD size = sizeof old - 1;
    const bool had = ::RegQueryValueExA(opened.Get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(old), &size) ==
                     ERROR_SUCCESS;
    // With had false the destructor deletes the value instead of writing an empty string.
    m_saved.push_back(Saved{ root, key, name, had, old });
    return Write(opened.Get(), name, value);
}

WineAppVersion::~WineAppVersion()
{
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        ScopedRegKey key;
        if (::RegOpenKeyExA(it->root, it->key.c_str(), 0, KEY_SET_VALUE, key.Put()) != ERROR_SUCCESS) continue;
        Write(key.Get(), it->name.c_str(), it->had ? it->old.c_str() : nullptr);
    }
    // Refused, and harmless, when something else was put under the key meanwhile.
    if (m_bMadeAppKey) ::RegDeleteKeyA(HKEY_CURRENT_USER, m_appKey.c_str());
}
