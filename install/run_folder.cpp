#include "install/run_folder.h"
#include <algorithm>
#include <cstdlib>
#include <vector>
#include <sddl.h>
#include "framework/seam.h"
#include "platform/object_trust.h"
#include "platform/random_name.h"

namespace {

const char kPrefix[] = "KorvelRun";
// Only administrators and the system, in the folder and everything made in
// it; nothing inherited from the temporary folder, where users may create.
const char kRunFolderAccess[] = "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";

using SddlToDescriptorFn = decltype(&::ConvertStringSecurityDescriptorToSecurityDescriptorA);

std::string TempFolder()
{
    char folder[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathA(sizeof folder, folder);
    std::string path = length > 0 && length < sizeof folder ? std::string(folder, length) : std::string();
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path;
}

// The access list the folder is made with; none on Windows that keeps none
// (95/98/Me), where the entry is missing.
class RunFolderAccess {
public:
    RunFolderAccess()
    {
        const FARPROC entry = ::GetProcAddress(::GetModuleHandleA("advapi32.dll"),
                                               "ConvertStringSecurityDescriptorToSecurityDescriptorA");
        const auto convert = reinterpret_cast<SddlToDescriptorFn>(reinterpret_cast<void*>(entry));
        if (KeepsAccessLists() && convert) convert(kRunFolderAccess, SDDL_REVISION_1, &m_descriptor, nullptr);
        m_attributes.lpSecurityDescriptor = m_descriptor;
    }
    ~RunFolderAccess()
    {
        if (m_descriptor) ::LocalFree(m_descriptor);
    }
    RunFolderAccess(const RunFolderAccess&) = delete;
    RunFolderAccess& operator=(const RunFolderAccess&) = delete;
    // Null where the access list cannot be made: then not on NT either, as
    // the caller checks.
    LPSECURITY_ATTRIBUTES Attributes() { return m_descriptor ? &m_attributes : nullptr; }

private:
    PSECURITY_DESCRIPTOR m_descriptor = nullptr;
    SECURITY_ATTRIBUTES m_attributes = { sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE };
};

// Removes what a folder holds. An entry that is a link (a junction, a
// symbolic link) is removed as a link: never entered, its target never
// changed. Copies of read-only package files are read-only too.
void RemoveContents(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    ScopedFind search(g_Win.FindFirstFileA((folder + "\\*").c_str(), &found));
    if (!search) return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        const std::string path = folder + "\\" + name;
        const bool directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            if (directory)
                ::RemoveDirectoryA(path.c_str());
            else
                ::DeleteFileA(path.c_str());
        } else if (directory) {
            RemoveContents(path);
            ::RemoveDirectoryA(path.c_str());
        } else {
            ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            ::DeleteFileA(path.c_str());
        }
    } while (g_Win.FindNextFileA(search.Get(), &found));
}

// The run folders this process holds now.
std::vector<std::string>& LiveFolders()
{
    static std::vector<std::string> folders;
    return folders;
}

// Whether the process that made a run folder has ended. A process that
// cannot be asked (another account's) counts as running. A folder of this
// process's id that it does not hold was left by an ended process whose id
// Windows has given again.
bool OwnerEnded(DWORD processId, const std::string& folder)
{
    if (processId == ::GetCurrentProcessId())
        return std::find(LiveFolders().begin(), LiveFolders().end(), folder) == LiveFolders().end();
    ScopedHandle process(::OpenProcess(SYNCHRONIZE, FALSE, processId));
    if (!process) return ::GetLastError() == ERROR_INVALID_PARAMETER;
    return ::WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0;
}

// The run folders that killed runs left in the temporary folder. Only a
// folder that is ours is swept: not a link (whatever it points to is not the
// run's), and owned by an administrator or the system (anybody may make a
// folder of that name there). It is held while it is emptied, so it cannot be
// swapped for another.
void RemoveLeftFolders(const std::string& temp)
{
    WIN32_FIND_DATAA found;
    ScopedFind search(g_Win.FindFirstFileA((temp + kPrefix + "*").c_str(), &found));
    if (!search) return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
        char* end = nullptr;
        const unsigned long owner = std::strtoul(found.cFileName + sizeof kPrefix - 1, &end, 10);
        if (end == found.cFileName + sizeof kPrefix - 1 || *end != '-') continue;
        const std::string folder = temp + found.cFileName;
        if (!OwnerEnded(owner, folder)) continue;
        ScopedHandle hold(HoldFolder(folder.c_str()));
        if (KeepsAccessLists() && (!hold || TrustOf(hold.Get(), true) != ObjectTrust::Ours)) continue;
        RemoveContents(folder);
        hold.Reset();
        ::RemoveDirectoryA(folder.c_str());
    } while (g_Win.FindNextFileA(search.Get(), &found));
}

} // namespace

CRunFolder::~CRunFolder()
{
    if (m_path.empty()) return;
    RemoveContents(m_path);
    m_hold.Reset();
    ::RemoveDirectoryA(m_path.c_str());
    LiveFolders().erase(std::remove(LiveFolders().begin(), LiveFolders().end(), m_path), LiveFolders().end());
}

bool CRunFolder::Make(DWORD& error)
{
    error = ERROR_SUCCESS;
    if (!m_path.empty()) return true;
    const std::string temp = TempFolder();
    if (temp.empty()) {
        error = ::GetLastError();
        return false;
    }
    RemoveLeftFolders(temp);
    RunFolderAccess access;
    if (KeepsAccessLists() && !access.Attributes()) {
        error = ::GetLastError();
        return false;
    }
    // "KorvelRun<process id>-<random>": the owner can be told from the name,
    // the rest nobody can guess to take it first. A folder of that name that
    // exists is never used.
    const std::string prefix = temp + kPrefix + std::to_string(::GetCurrentProcessId()) + "-";
    for (int tries = 0; tries < 100; ++tries) {
        const std::string path = prefix + RandomHex(8);
        if (!g_Win.CreateDirectoryA(path.c_str(), access.Attributes())) {
            error = ::GetLastError();
            if (error == ERROR_ALREADY_EXISTS) continue;
            return false;
        }
        ScopedHandle hold(HoldFolder(path.c_str()));
        // Replaced between its making and its opening: not ours, left alone.
        if (KeepsAccessLists() && (!hold || TrustOf(hold.Get(), true) != ObjectTrust::Ours)) {
            error = ERROR_ALREADY_EXISTS;
            continue;
        }
        m_path = path;
        m_hold = std::move(hold);
        LiveFolders().push_back(path);
        return true;
    }
    return false;
}

FileTake TakeFile(const std::string& source, const std::string& target, DWORD& error)
{
    error = ERROR_SUCCESS;
    // Never over a file that is there: the run made none of that name, so
    // somebody else did.
    if (::CopyFileA(source.c_str(), target.c_str(), TRUE)) return FileTake::Copied;
    error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS &&
        ::GetFileAttributesA(source.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const DWORD missing = ::GetLastError();
        if (missing == ERROR_FILE_NOT_FOUND || missing == ERROR_PATH_NOT_FOUND) return FileTake::Absent;
    }
    return FileTake::Unreadable;
}
