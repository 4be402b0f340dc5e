#pragma once
// INF folders for the measurements: numbered 8 KB files, planted and removed.
#include <string>

// Writes oem0.inf .. oem<count-1>.inf of 8 KB into `dir` (ending in '\\'),
// none of them naming a hardware id of the product.
void PlantInfFolder(const std::string& dir, int count);
// The file a search of "oem*.inf" meets last.
std::string LastFound(const std::string& dir);
// Rewrites one file so that it names the current hardware id near its end.
void NameIdIn(const std::string& path);
// Marks a file read-only, as a copy someone protected; the removal writes
// its status back, so it is marked again before every repetition.
void MakeReadOnly(const std::string& path);
// Removes the planted files and their PNF files, read-only ones too.
void RemoveInfFolder(const std::string& dir, int count);

// Finds, opens and reads every "oem*.inf" of `dir` once, through the same calls
// as the probe; the answer is the number of bytes read.
unsigned long long BaselineScan(const std::string& dir);
