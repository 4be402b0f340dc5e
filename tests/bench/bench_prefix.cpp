/*
 * Builds the folder a run starts from and clears it away afterwards. An old folder is removed
 * before the new one is filled, so repetitions do not mix.
 */
#include "bench/bench_prefix.h"
#include <windows.h>
#include "tools/prefixkit/prefix_kit.h"
#include "tools/uidriver/uidriver.h"

namespace bench {

namespace {

std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

bool MakeRunFolder(const std::string& folder, const std::vector<std::string>& programs)
{
    RemoveTree(folder);
    // Each call makes one level only, so parents go first. Starting at 3 skips the drive:
    // C:\KorvelBench\setup gets C:\KorvelBench made here.
    for (size_t at = folder.find('\\', 3); at != std::string::npos; at = folder.find('\\', at + 1))
        ::CreateDirectoryA(folder.substr(0, at).c_str(), nullptr);
    CopyTree(SamplePackageDir(), folder);
    for (const std::string& program : programs) {
        const std::string from = uid::WindowsPath(program);
        if (!::CopyFileA(from.c_str(), (folder + "\\" + BaseName(from)).c_str(), FALSE)) return false;
    }
    return true;
}

void CleanAfterRun(const std::string& folder)
{
    RemoveTree(folder);
    RemoveRunLeftovers();
}

} // namespace bench
