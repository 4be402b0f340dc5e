/*
 * Sets a registry value for as long as an object lives. The constructor notes whether the key and
 * the value were there before it writes; the destructor goes by those notes to put the old text
 * back or delete the value, and then removes a key the constructor made.
 */
#include "support/wine_app_version.h"
#include <windows.h>
#include "framework/handles.h"

namespace {

const char kValue[] = "Version";

bool WriteVersion(HKEY key, const std::string& version)
{
    // The size counts the closing null, as REG_SZ data should: "win95" is written as 6 bytes.
    return ::RegSetValueExA(key, kValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(version.c_str()),
                            static_cast<DWORD>(version.size() + 1)) == ERROR_SUCCESS;
}

// The file name of a program given by name or by path (either slash).
std::string FileNameOf(const std::string& program)
{
    const size_t slash = program.find_last_of("\\/");
    return slash == std::string::npos ? program : program.substr(slash + 1);
}

} // namespace

WineAppVersion::WineAppVersion(const std::string& program, const std::string& version)
    : m_key("Software\\Wine\\AppDefaults\\" + FileNameOf(program))
{
    ScopedRegKey key;
    DWORD disposition = 0;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, m_key.c_str(), 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr,
                          key.Put(), &disposition) != ERROR_SUCCESS)
        return;
    m_bOpened = true;
    m_bMadeKey = disposition == REG_CREATED_NEW_KEY;
    char old[64] = {};
    // One byte is held back, so the zeroed buffer stays terminated even when the stored string
    // carries no null.
    DWORD size = sizeof old - 1;
    m_bHadVersion = ::RegQueryValueExA(key.Get(), kValue, nullptr, nullptr, reinterpret_cast<BYTE*>(old), &size) ==
                    ERROR_SUCCESS;
    m_old = old;
    m_bSet = WriteVersion(key.Get(), version);
}

WineAppVersion::~WineAppVersion()
{
    if (!m_bOpened) return;
    {
        ScopedRegKey key;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, m_key.c_str(), 0, KEY_SET_VALUE, key.Put()) != ERROR_SUCCESS) return;
        if (m_bHadVersion)
            WriteVersion(key.Get(), m_old);
        else
            ::RegDeleteValueA(key.Get(), kValue);
    }
    // Refused, and harmless, when something else was put under the key meanwhile.
    if (m_bMadeKey) ::RegDeleteKeyA(HKEY_CURRENT_USER, m_key.c_str());
}
