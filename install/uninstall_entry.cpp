#include "install/uninstall_entry.h"
#include "framework/handles.h"
#include "install/product_files.h"
#include "platform/native_registry.h"

namespace {

const char kUninstallKeys[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

LONG SetText(HKEY key, const char* name, const std::string& value)
{
    return ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>(value.size() + 1));
}

LONG SetNumber(HKEY key, const char* name, DWORD value)
{
    return ::RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

}  // namespace

std::string UninstallEntryKey()
{
    return std::string(kUninstallKeys) + kUninstallKeyName;
}

LONG WriteUninstallEntry(const UninstallEntry& entry)
{
    // Whole, or not at all: values of an earlier entry do not linger.
    const LONG deleted = DeleteUninstallEntry();
    if (deleted != ERROR_SUCCESS && deleted != ERROR_FILE_NOT_FOUND) return deleted;
    ScopedRegKey key;
    LONG status = ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, UninstallEntryKey().c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                    KEY_SET_VALUE | NativeRegistryView(), nullptr, key.Put(), nullptr);
    if (status != ERROR_SUCCESS) return status;
    const struct {
        const char* name;
        const std::string& value;
    } texts[] = {
        { "DisplayName", entry.displayName },
        { "DisplayVersion", entry.displayVersion },
        { "Publisher", entry.publisher },
        { "DisplayIcon", entry.displayIcon },
        { "InstallLocation", entry.installLocation },
        { "UninstallString", entry.uninstallString },
        { "QuietUninstallString", entry.quietUninstallString },
        { "InstallDate", entry.installDate },
        { "Comments", entry.comments },
        { "URLInfoAbout", entry.urlInfoAbout },
    };
    for (const auto& text : texts) {
        if ((status = SetText(key.Get(), text.name, text.value)) != ERROR_SUCCESS) return status;
    }
    if ((status = SetNumber(key.Get(), "EstimatedSize", entry.estimatedSizeKb)) != ERROR_SUCCESS) return status;
    if ((status = SetNumber(key.Get(), "NoModify", 1)) != ERROR_SUCCESS) return status;
    return SetNumber(key.Get(), "NoRepair", 1);
}

bool UninstallEntryExists()
{
    return NativeRegistryKeyExists(HKEY_LOCAL_MACHINE, UninstallEntryKey());
}

std::string UninstallEntryText(const char* name)
{
    return NativeRegistryText(HKEY_LOCAL_MACHINE, UninstallEntryKey(), name);
}

LONG DeleteUninstallEntry()
{
    return DeleteNativeRegistryKey(HKEY_LOCAL_MACHINE, UninstallEntryKey());
}
