#include "install/run_folder.h"
#include <algorithm>
#include <cstdlib>
#include <vector>
#include "framework/handles.h"

namespace {

const char kPrefix[] = "KorvelRun";

std::string TempFolder()
{
    char folder[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathA(sizeof folder, folder);
    std::string path = length > 0 && length < sizeof folder ? std::string(folder, length) : std::string();
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path;
}

// Removes a folder with everything in it; copies of read-only package files
// are read-only too.
void RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    ScopedFind search(::FindFirstFileA((folder + "\\*").c_str(), &found));
    if (search) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            const std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileA(path.c_str());
            }
        } while (::FindNextFileA(search.Get(), &found));
    }
    search.Reset();
    ::RemoveDirectoryA(folder.c_str());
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

// The run folders that killed runs left in the temporary folder.
void RemoveLeftFolders(const std::string& temp)
{
    WIN32_FIND_DATAA found;
    ScopedFind search(::FindFirstFileA((temp + kPrefix + "*").c_str(), &found));
    if (!search) return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        char* end = nullptr;
        const unsigned long owner = std::strtoul(found.cFileName + sizeof kPrefix - 1, &end, 10);
        if (end == found.cFileName + sizeof kPrefix - 1 || *end != '-') continue;
        const std::string folder = temp + found.cFileName;
        if (OwnerEnded(owner, folder)) RemoveTree(folder);
    } while (::FindNextFileA(search.Get(), &found));
}

} // namespace

CRunFolder::~CRunFolder()
{
    if (m_path.empty()) return;
    RemoveTree(m_path);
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
    // "KorvelRun<process id>-<number>": the owner can be told from the name.
    const std::string prefix = temp + kPrefix + std::to_string(::GetCurrentProcessId()) + "-";
    for (unsigned n = ::GetTickCount() % 100000, tries = 0; tries < 100; ++n, ++tries) {
        const std::string path = prefix + std::to_string(n);
        if (::CreateDirectoryA(path.c_str(), nullptr)) {
            m_path = path;
            LiveFolders().push_back(path);
            return true;
        }
        error = ::GetLastError();
        if (error != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

FileTake TakeFile(const std::string& source, const std::string& target, DWORD& error)
{
    error = ERROR_SUCCESS;
    // A copy of a read-only file is read-only: one taken before is replaced.
    ::SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (::CopyFileA(source.c_str(), target.c_str(), FALSE)) return FileTake::Copied;
    error = ::GetLastError();
    if (::GetFileAttributesA(source.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const DWORD missing = ::GetLastError();
        if (missing == ERROR_FILE_NOT_FOUND || missing == ERROR_PATH_NOT_FOUND) return FileTake::Absent;
    }
    return FileTake::Unreadable;
}
