// The package layout's path work on arbitrary texts: the program folder out of
// a command line, the deletion INF's three names and its current name, and
// an INF copy's PNF name. Input: a command line or path, '\0', a file name.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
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

void CheckAppDir(const std::string& line, const std::string& file)
{
    const std::string dir = AppDirFromCommandLine(line, file);
    if (file.empty() || dir.empty()) return;
    const std::size_t start = line[0] == '"' ? 1 : 0;
    // The folder is the text from the start up to the character in front of the file name.
    Check(line.compare(start, dir.size(), dir) == 0);
    Check(line.find(file) == start + dir.size() + 1);
}

void CheckDelInf(const std::string& path, const std::string& found)
{
    const std::string cut = path.substr(0, kMaxDelInfPath);
    const DelInfNames names = DelInfNamesOf(path);
    for (const std::string* name : { &names.usable, &names.parked, &names.pattern }) {
        Check(name->size() == cut.size());
        const std::size_t dot = ExtensionDotOf(cut);
        // Only the extension changes.
        const std::size_t kept = dot == std::string::npos ? cut.size() : dot + 1;
        Check(name->compare(0, kept, cut, 0, kept) == 0);
        if (dot != std::string::npos && kept + 3 <= cut.size()) Check(name->compare(kept + 3, std::string::npos, cut, kept + 3) == 0);
    }
    const std::string current = CurrentDelInfPath(path, found);
    Check(current.size() <= cut.size() + 3);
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

    CheckAppDir(first, second);
    CheckAppDir(first, "KORVEL.EXE");
    CheckDelInf(first, second);
    CheckPnf(first);
    return 0;
}
