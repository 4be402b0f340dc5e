/*
 * Replaces the seam's owner query and folder listing with versions that alter the real Windows
 * answers for chosen objects, and makes real links by running Unix programs from Wine. The seam
 * side shares two lists: identities of files whose owner is faked, and entry names reported as
 * links. Installing adds to a list and puts the replacement into g_Win; what a replacement does
 * not alter comes from RealWin(). The link side turns paths into Unix names, starts ln or rm, then
 * polls until the result shows.
 */
#include "support/planted_objects.h"
#include <windows.h>
#include <sddl.h>
#include <cstring>
#include <vector>
#include "framework/handles.h"
#include "framework/seam.h"

namespace {

// Volume serial and file index name the object itself, so two handles opened by different paths to
// one file compare equal.
struct FileId {
    DWORD volume, high, low;
    bool operator==(const FileId& o) const { return volume == o.volume && high == o.high && low == o.low; }
};

bool IdOf(HANDLE object, FileId& id)
{
    BY_HANDLE_FILE_INFORMATION info = {};
    if (!::GetFileInformationByHandle(object, &info)) return false;
    id = { info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow };
    return true;
}

std::vector<FileId> g_others;
std::vector<std::string> g_links;

BOOL WINAPI OwnerQuery(HANDLE object, SECURITY_INFORMATION wanted, PSECURITY_DESCRIPTOR descriptor, DWORD size,
                       LPDWORD needed)
{
    FileId id = {};
    bool other = false;
    if (IdOf(object, id))
        for (const FileId& o : g_others) other = other || o == id;
    if (!other) return RealWin().GetKernelObjectSecurity(object, wanted, descriptor, size, needed);
    PSECURITY_DESCRIPTOR made = nullptr;
    ULONG length = 0;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorA("O:S-1-5-21-1004336348-1177238915-682003330-1001",
                                                                SDDL_REVISION_1, &made, &length))
        return FALSE;
    *needed = length;
    // Serves the usual pair of calls: with size 0 the caller gets the length in needed and
    // ERROR_INSUFFICIENT_BUFFER, with a buffer of that length the copy. The descriptor is
    // self-relative, so one memcpy carries it whole.
    const bool fits = size >= length && descriptor;
    if (fits) std::memcpy(descriptor, made, length);
    ::LocalFree(made);
    // Set after LocalFree, so that the clean-up cannot replace the code the caller reads.
    if (!fits) ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return fits;
}

void MarkLinks(WIN32_FIND_DATAA* found)
{
    // Matches the bare entry name in whatever folder is listed, ignoring case, and keeps the other
    // attribute bits.
    for (const std::string& name : g_links)
        if (::lstrcmpiA(found->cFileName, name.c_str()) == 0) found->dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
}

HANDLE WINAPI ListingFirst(LPCSTR pattern, LPWIN32_FIND_DATAA found)
{
    HANDLE search = RealWin().FindFirstFileA(pattern, found);
    if (search != INVALID_HANDLE_VALUE) MarkLinks(found);
    return search;
}

BOOL WINAPI ListingNext(HANDLE search, LPWIN32_FIND_DATAA found)
{
    const BOOL more = RealWin().FindNextFileA(search, found);
    if (more) MarkLinks(found);
    return more;
}

// The Unix name of a Windows path, from Wine's own entry.
std::string UnixPath(const std::string& path)
{
    using UnixNameFn = char*(CDECL*)(LPCWSTR);
    // Null where kernel32 does not export the function; UnixPath then returns an empty name and
    // the link functions give up.
    const auto unixName = reinterpret_cast<UnixNameFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    wchar_t wide[MAX_PATH] = {};
    if (!unixName || !::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH)) return std::string();
    char* name = unixName(wide);
    if (!name) return std::string();
    const std::string result = name;
    ::HeapFree(::GetProcessHeap(), 0, name);
    return result;
}

// Wine starts a Unix program as it starts a Windows one, but gives no handle
// to wait on: the caller waits for what the program does.
bool StartUnix(const std::string& commandLine)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    if (process.hThread) ::CloseHandle(process.hThread);
    if (process.hProcess) ::CloseHandle(process.hProcess);
    return true;
}

bool WaitUntil(const std::string& path, bool there)
{
    // At most 100 polls 50 ms apart, about five seconds in all.
    for (int i = 0; i < 100; ++i) {
        if ((::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) == there) return true;
        ::Sleep(50);
    }
    return false;
}

}  // namespace

void AnswerOtherOwner(const std::string& path)
{
    // Backup semantics are needed to open a folder. The object must already exist, or nothing is
    // marked.
    ScopedHandle object(::CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE |
                                      FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    // A seam restored since the last call: the objects of an earlier test are forgotten.
    if (g_Win.GetKernelObjectSecurity != OwnerQuery) g_others.clear();
    FileId id = {};
    if (object && IdOf(object.Get(), id)) g_others.push_back(id);
    g_Win.GetKernelObjectSecurity = OwnerQuery;
}

void ListAsLink(const std::string& name)
{
    // Names listed before the seam was restored are dropped; repeated calls under one seam add up.
    if (g_Win.FindFirstFileA != ListingFirst) g_links.clear();
    g_links.push_back(name);
    g_Win.FindFirstFileA = ListingFirst;
    g_Win.FindNextFileA = ListingNext;
}

bool MakeFolderLink(const std::string& target, const std::string& link)
{
    const std::string from = UnixPath(target), to = UnixPath(link);
    if (from.empty() || to.empty()) return false;
    return StartUnix("Z:\\bin\\ln -s \"" + from + "\" \"" + to + "\"") && WaitUntil(link, true);
}

void RemoveFolderLink(const std::string& link)
{
    const std::string name = UnixPath(link);
    // Without -r, rm refuses a real folder, so only a link or a file can go.
    if (!name.empty() && StartUnix("Z:\\bin\\rm -f \"" + name + "\"")) WaitUntil(link, false);
}
