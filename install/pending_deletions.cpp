#include "install/pending_deletions.h"
#include "framework/handles.h"

namespace {

const char kSessionManager[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
const char kPendingValue[] = "PendingFileRenameOperations";

// A path as the list and the program write it compared alike: without the
// object-manager prefix, in capitals, with System32 for Sysnative.
std::string Comparable(std::string path)
{
    if (path.compare(0, 4, "\\??\\") == 0) path.erase(0, 4);
    if (!path.empty()) ::CharUpperBuffA(&path[0], static_cast<DWORD>(path.size()));
    const std::string alias = "\\SYSNATIVE\\";
    const size_t at = path.find(alias);
    if (at != std::string::npos) path.replace(at, alias.size(), "\\SYSTEM32\\");
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

bool Covered(const std::string& path, const std::vector<std::string>& files, const std::vector<std::string>& folders)
{
    for (const std::string& file : files)
        if (path == file) return true;
    for (const std::string& folder : folders)
        if (path == folder || path.compare(0, folder.size() + 1, folder + "\\") == 0) return true;
    return false;
}

std::vector<std::string> Strings(const std::vector<char>& data)
{
    std::vector<std::string> strings;
    size_t at = 0;
    while (at < data.size()) {
        size_t end = at;
        while (end < data.size() && data[end] != '\0') ++end;
        strings.emplace_back(data.data() + at, end - at);
        at = end + 1;
    }
    // The closing empty string of the list is no entry.
    while (!strings.empty() && strings.back().empty() && strings.size() % 2 == 1) strings.pop_back();
    return strings;
}

}  // namespace

LONG TakeBackPendingDeletions(const std::vector<std::string>& files, const std::vector<std::string>& folders)
{
    ScopedRegKey key;
    LONG status = ::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, key.Put());
    if (status != ERROR_SUCCESS) return status;
    DWORD type = 0, size = 0;
    status = ::RegQueryValueExA(key.Get(), kPendingValue, nullptr, &type, nullptr, &size);
    if (status == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
    if (status != ERROR_SUCCESS) return status;
    if (type != REG_MULTI_SZ || size == 0) return ERROR_SUCCESS;
    std::vector<char> data(size);
    status = ::RegQueryValueExA(key.Get(), kPendingValue, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
    if (status != ERROR_SUCCESS) return status;
    data.resize(size);

    std::vector<std::string> ours, theirs;
    for (const std::string& file : files) ours.push_back(Comparable(file));
    for (const std::string& folder : folders) theirs.push_back(Comparable(folder));
    // Pairs of source and target; an empty target is a deletion.
    const std::vector<std::string> strings = Strings(data);
    std::string kept;
    bool changed = false;
    for (size_t i = 0; i + 1 < strings.size(); i += 2) {
        if (strings[i + 1].empty() && Covered(Comparable(strings[i]), ours, theirs)) {
            changed = true;
            continue;
        }
        kept += strings[i] + '\0' + strings[i + 1] + '\0';
    }
    if (!changed) return ERROR_SUCCESS;
    if (kept.empty()) return ::RegDeleteValueA(key.Get(), kPendingValue);
    kept += '\0';
    return ::RegSetValueExA(key.Get(), kPendingValue, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(kept.data()),
                            static_cast<DWORD>(kept.size()));
}
