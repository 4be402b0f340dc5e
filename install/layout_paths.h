#pragma once
// The text work of the package layout: the program folder out of the
// program's own path, and the names of the deletion INF and of an INF copy's
// PNF file.
#include <cstddef>
#include <string>

// The folder of the program's own file, given its full path: the text in
// front of the last backslash, without it. A forward slash counts as a
// backslash and becomes one. Empty when the path names no folder.
std::string AppDirFromModulePath(const std::string& modulePath);

// The deletion INF under its three names.
struct DelInfNames {
    std::string usable;   // extension "inf"
    std::string parked;   // extension "___"
    std::string pattern;  // extension "???", to find it under either
};
DelInfNames DelInfNamesOf(const std::string& path);
// The deletion INF as it is now, given the name the pattern found.
std::string CurrentDelInfPath(const std::string& path, const std::string& foundName);

// oem12.inf -> oem12.PNF: the three characters after the dot of the file
// name's extension become "PNF".
std::string PnfPathOf(const std::string& infPath);
