#pragma once
// The text work of the package layout: the program folder out of a command
// line, and the names of the deletion INF and of an INF copy's PNF file.
#include <cstddef>
#include <string>

// Longest deletion INF path the rename works on; a longer one is cut.
const std::size_t kMaxDelInfPath = 128;

// The folder in front of `fileName` in `commandLine` (both in the same case),
// without the opening quote and the closing backslash; empty when the line
// does not name the file or names it without a folder.
std::string AppDirFromCommandLine(const std::string& commandLine, const std::string& fileName);

// The deletion INF under its three names, after the cut to kMaxDelInfPath.
struct DelInfNames {
    std::string usable;   // extension "inf"
    std::string parked;   // extension "___"
    std::string pattern;  // extension "???", to find it under either
};
DelInfNames DelInfNamesOf(std::string path);
// The deletion INF as it is now, given the name the pattern found.
std::string CurrentDelInfPath(std::string path, const std::string& foundName);

// oem12.inf -> oem12.PNF: the three characters after the dot of the file
// name's extension become "PNF".
std::string PnfPathOf(const std::string& infPath);
