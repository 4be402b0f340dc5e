#pragma once
// The source files an INF names for its package: the entries of its
// [SourceDisksFiles] sections (with or without a platform decoration), as
// paths relative to the INF's folder, the disk's folder from
// [SourceDisksNames] and the entry's own subfolder in front of the file name.
// A name that would lead out of the INF's folder is left out. The text is
// taken in the ANSI code page; each path comes once, in the INF's order.
#include <string>
#include <vector>

std::vector<std::string> InfSourceFiles(const std::string& infText);
