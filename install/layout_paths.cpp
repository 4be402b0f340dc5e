/*
 * Works on paths as plain text and never touches the disk. ExtensionDot finds the extension,
 * ExtensionRoom limits how much of it is swapped and WithExtension does the swap; both deletion
 * INF functions go through these three. PnfPathOf does its own search, for backslashes only, and
 * replaces up to three characters.
 */
#include "install/layout_paths.h"
#include <algorithm>

namespace {

// Index of the dot in front of the file name's extension, or npos.
std::size_t ExtensionDot(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("\\/");
    // A dot in front of the last slash belongs to a folder: C:\drv.1\setup has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
    return dot;
}

// How many characters after the dot are replaced: three, fewer only when the
// extension is shorter.
std::size_t ExtensionRoom(const std::string& path, std::size_t dot)
{
    return dot == std::string::npos ? 0 : std::min<std::size_t>(3, path.size() - dot - 1);
}

std::string WithExtension(const std::string& path, std::size_t dot, const std::string& extension)
{
    if (dot == std::string::npos) return path;
    std::string result = path;
    // Text past the third character stays: x.info with ___ becomes x.___o.
    result.replace(dot + 1, ExtensionRoom(path, dot), extension);
    return result;
}

}  // namespace

std::string AppDirFromModulePath(const std::string& modulePath)
{
    const std::size_t slash = modulePath.find_last_of("\\/");
    if (slash == std::string::npos) return std::string();
    std::string folder = modulePath.substr(0, slash);
    std::replace(folder.begin(), folder.end(), '/', '\\');
    return folder;
}

DelInfNames DelInfNamesOf(const std::string& path)
{
    const std::size_t dot = ExtensionDot(path);
    const std::size_t room = ExtensionRoom(path, dot);
    return { WithExtension(path, dot, std::string("inf", room)), WithExtension(path, dot, std::string("___", room)),
             WithExtension(path, dot, std::string("???", room)) };
}

std::string CurrentDelInfPath(const std::string& path, const std::string& foundName)
{
    const std::size_t foundDot = foundName.find_last_of('.');
    const std::string foundExtension = foundDot == std::string::npos ? std::string() : foundName.substr(foundDot + 1, 3);
    // Only the extension comes from the found name; folder and stem stay those of path.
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
