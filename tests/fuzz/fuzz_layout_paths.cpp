// The package layout's path work on arbitrary texts: the program folder out of
// the program's own path, the deletion INF's three names and its current name,
// and an INF copy's PNF name. Input: a path, '\0', a file name.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include "install/layout_paths.h"

namespace {
void Check(bool condition)
{
    if (!condition) std::abort();
}

std::size_t ExtensionDotOf(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
    return dot;
}

// The folder is the path in front of its last separator, with '/' turned
// into '\\': followed by the rest of the path, it is the whole path again.
void CheckAppDir(const std::string& modulePath)
{
    const std::string dir = AppDirFromModulePath(modulePath);
    const std::size_t slash = modulePath.find_last_of("\\/");
    if (slash == std::string::npos) {
        Check(dir.empty());
        return;
    }
    Check(dir.size() == slash);
    Check(dir.find('/') == std::string::npos);
    std::string whole = modulePath;
    std::replace(whole.begin(), whole.end(), '/', '\\');
    Check(dir + whole.substr(slash) == whole);
    Check(whole[slash] == '\\');
}

// No path is cut: the three names are the path with at most its extension's
// first three characters replaced, whatever its length.
void CheckDelInf(const std::string& path, const std::string& found)
{
    const DelInfNames names = DelInfNamesOf(path);
    const std::size_t dot = ExtensionDotOf(path);
    const std::size_t kept = dot == std::string::npos ? path.size() : dot + 1;
    const std::size_t room = dot == std::string::npos ? 0 : std::min<std::size_t>(3, path.size() - kept);
    const std::pair<const std::string*, const char*> expected[] = {
        { &names.usable, "inf" }, { &names.parked, "___" }, { &names.pattern, "???" } };
    for (const auto& name : expected) {
        Check(name.first->size() == path.size());
        // Differential: the same name built another way.
        Check(*name.first == path.substr(0, kept) + std::string(name.second, room) + path.substr(kept + room));
    }
    const std::string current = CurrentDelInfPath(path, found);
    Check(current.size() <= path.size() + 3);
    Check(current.compare(0, kept, path, 0, kept) == 0);
}

void CheckPnf(const std::string& path)
{
    const std::string pnf = PnfPathOf(path);
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('\\');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        Check(pnf == path);
        return;
    }
    Check(pnf.compare(0, dot + 1, path, 0, dot + 1) == 0);
    Check(pnf.compare(dot + 1, 3, "PNF") == 0);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string all(reinterpret_cast<const char*>(data), size);
    const std::size_t split = all.find('\0');
    const std::string first = all.substr(0, split);
    const std::string second = split == std::string::npos ? std::string("KORVEL.EXE") : all.substr(split + 1);

    CheckAppDir(first);
    CheckAppDir(first + "\\" + second);
    CheckDelInf(first, second);
    CheckPnf(first);
    return 0;
}
