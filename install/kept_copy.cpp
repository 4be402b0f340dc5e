#include "install/kept_copy.h"
#include "framework/handles.h"
#include "framework/seam.h"
#include "install/layout_paths.h"
#include "install/package_choice.h"
#include "install/product_files.h"
#include "platform/native_program.h"
#include "platform/windows_folders.h"

namespace {

// The deletion INF of a package build in the kept folder (and in the package), relative, parked.
std::string KeptDelInf(const PackageChoice& package)
{
    return std::string(package.deletionSubdir) + DelInfNamesOf(package.deletionInf).parked;
}

bool Exists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool SamePath(const std::string& a, const std::string& b)
{
    return ::lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

std::string FileNamePart(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The files of the folder that match the pattern (a name with wildcards).
std::vector<std::string> FilesMatching(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> paths;
    WIN32_FIND_DATAA found;
    ScopedFind search(::FindFirstFileA((folder + "\\" + pattern).c_str(), &found));
    if (!search) return paths;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) paths.push_back(folder + "\\" + found.cFileName);
    } while (::FindNextFileA(search.Get(), &found));
    return paths;
}

// What an installation keeps: its programs, and the deletion INF of either
// package build under any of its names.
std::vector<std::string> KeptFiles(const std::string& folder)
{
    std::vector<std::string> files = FilesMatching(folder, "*.exe");
    for (const PackageKind kind : { PackageKind::X86, PackageKind::Amd64 }) {
        const DelInfNames names = DelInfNamesOf(folder + "\\" + KeptDelInf(PackageChoiceOf(kind)));
        const std::string inner = names.pattern.substr(0, names.pattern.find_last_of('\\'));
        for (const std::string& file : FilesMatching(inner, FileNamePart(names.pattern))) files.push_back(file);
    }
    return files;
}

bool MakeFolders(const std::string& folder, const std::string& relative)
{
    std::string path = folder;
    if (!::CreateDirectoryA(path.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) return false;
    for (size_t at = relative.find('\\'); at != std::string::npos; at = relative.find('\\', at + 1)) {
        path = folder + "\\" + relative.substr(0, at);
        if (!::CreateDirectoryA(path.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return true;
}

KeptRemoval Schedule(const std::string& path)
{
    KeptRemoval removal{ path, true, ERROR_SUCCESS };
    if (!::MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) {
        removal.scheduled = false;
        removal.error = ::GetLastError();
    }
    return removal;
}

KeptRemoval DeleteKeptFile(const std::string& path, const std::string& runningProgram)
{
    if (SamePath(path, runningProgram)) return Schedule(path);
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (::DeleteFileA(path.c_str())) return { path, false, ERROR_SUCCESS };
    const DWORD error = ::GetLastError();
    // In use (another copy of the program runs from there): at the next restart.
    if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) return Schedule(path);
    return { path, false, error };
}

}  // namespace

std::string RunningProgramFile()
{
    char module[1024];
    const DWORD length = g_Win.GetModuleFileNameA(nullptr, module, sizeof module);
    return length > 0 && length < sizeof module ? std::string(module, length) : std::string();
}

ULONGLONG FileBytes(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::string KeptFolder()
{
    const std::string programFiles = ProgramFilesFolder();
    return programFiles.empty() ? std::string() : programFiles + "\\" + kKeptFolderName;
}

bool KeptFolderExists()
{
    const std::string folder = KeptFolder();
    const DWORD attributes = folder.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesA(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

DWORD KeepProgramCopy(const std::string& programPath, const std::string& appDir, KeptCopy& kept)
{
    const std::string folder = KeptFolder();
    if (folder.empty()) return ERROR_PATH_NOT_FOUND;
    const std::string delInf = KeptDelInf(ChosenPackage());
    if (!MakeFolders(folder, delInf)) return ::GetLastError();

    kept.program = folder + "\\" + FileNamePart(programPath);
    // The 32-bit program that hands its runs to the native one beside it
    // keeps that one too, so the entry's commands hand over as well.
    const std::string native =
        HandsOverToNativeProgram() ? NativeProgramBeside(programPath) : std::string();
    const std::string keptNative = native.empty() ? std::string() : folder + "\\" + kNativeProgramName;
    // Only the programs of this run in the folder: another build's, kept by an earlier installation, goes.
    for (const std::string& other : FilesMatching(folder, "*.exe")) {
        if (!SamePath(other, kept.program) && !SamePath(other, keptNative)) ::DeleteFileA(other.c_str());
    }
    if (!SamePath(programPath, kept.program) && !::CopyFileA(programPath.c_str(), kept.program.c_str(), FALSE))
        return ::GetLastError();
    kept.bytes = FileBytes(kept.program);
    if (!native.empty()) {
        if (!SamePath(native, keptNative) && !::CopyFileA(native.c_str(), keptNative.c_str(), FALSE))
            return ::GetLastError();
        kept.bytes += FileBytes(keptNative);
    }

    // The deletion INF is parked between requests; a run that was cut short
    // may have left it under its usable name.
    const DelInfNames source = DelInfNamesOf(appDir + "\\" + delInf);
    const std::string from = Exists(source.parked) ? source.parked : source.usable;
    const std::string to = folder + "\\" + delInf;
    if (Exists(from) && !SamePath(from, to)) {
        if (!::CopyFileA(from.c_str(), to.c_str(), FALSE)) return ::GetLastError();
    }
    kept.bytes += FileBytes(to);
    return ERROR_SUCCESS;
}

std::vector<KeptRemoval> RemoveKeptCopy(const std::string& runningProgram)
{
    std::vector<KeptRemoval> removals;
    if (!KeptFolderExists()) return removals;
    const std::string folder = KeptFolder();
    bool scheduled = false;
    for (const std::string& file : KeptFiles(folder)) {
        removals.push_back(DeleteKeptFile(file, runningProgram));
        scheduled = scheduled || removals.back().scheduled;
    }
    // Deepest first; a folder that keeps a scheduled file goes after it.
    const std::vector<std::string> subfolders = { "\\64BIT\\DriverDEL", "\\64BIT", "\\DriverDEL" };
    for (const std::string& sub : subfolders) {
        const std::string path = folder + sub;
        if (!Exists(path) || ::RemoveDirectoryA(path.c_str())) continue;
        if (scheduled) removals.push_back(Schedule(path));
    }
    if (::RemoveDirectoryA(folder.c_str())) {
        removals.push_back({ folder, false, ERROR_SUCCESS });
    } else {
        const DWORD error = ::GetLastError();
        removals.push_back(scheduled ? Schedule(folder) : KeptRemoval{ folder, false, error });
    }
    return removals;
}
