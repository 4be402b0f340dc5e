#include "install/layout_paths.h"
#include <algorithm>

namespace {

// Index of the dot in front of the file name's extension, or npos.
std::size_t ExtensionDot(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
    return dot;
}

// How many characters after the dot are replaced: three, fewer only in a path that was cut
// short, which keeps its length and so cannot name the file.
std::size_t ExtensionRoom(const std::string& path, std::size_t dot)
{
    return dot == std::string::npos ? 0 : std::min<std::size_t>(3, path.size() - dot - 1);
}

std::string WithExtension(const std::string& path, std::size_t dot, const std::string& extension)
{
    if (dot == std::string::npos) return path;
    std::string result = path;
    result.replace(dot + 1, ExtensionRoom(path, dot), extension);
    return result;
}

void CutDelInfPath(std::string& path)
{
    if (path.size() > kMaxDelInfPath) path.resize(kMaxDelInfPath);
}

}  // namespace

std::string AppDirFromCommandLine(const std::string& commandLine, const std::string& fileName)
{
    const std::size_t at = commandLine.find(fileName);
    if (at == std::string::npos) return std::string();
    // The folder ends at the backslash in front of the file name.
    const std::size_t start = (!commandLine.empty() && commandLine[0] == '"') ? 1 : 0;
    if (at >= start + 1) return commandLine.substr(start, at - 1 - start);
    return std::string();
}

DelInfNames DelInfNamesOf(std::string path)
{
    CutDelInfPath(path);
    const std::size_t dot = ExtensionDot(path);
    const std::size_t room = ExtensionRoom(path, dot);
    return { WithExtension(path, dot, std::string("inf", room)), WithExtension(path, dot, std::string("___", room)),
             WithExtension(path, dot, std::string("???", room)) };
}

std::string CurrentDelInfPath(std::string path, const std::string& foundName)
{
    CutDelInfPath(path);
    const std::size_t foundDot = foundName.find_last_of('.');
    const std::string foundExtension = foundDot == std::string::npos ? std::string() : foundName.substr(foundDot + 1, 3);
    return WithExtension(path, ExtensionDot(path), foundExtension);
}

std::string PnfPathOf(const std::string& infPath)
{
    std::string pnf = infPath;
    const std::size_t nameStart = pnf.find_last_of('\\');
    const std::size_t dot = pnf.find_last_of('.');
    if (dot == std::string::npos || (nameStart != std::string::npos && dot < nameStart)) return pnf;
    pnf.replace(dot + 1, 3, "PNF");
    return pnf;
}
