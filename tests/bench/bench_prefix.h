#pragma once
// The prefix around a whole installation run: a program folder holding the
// sample driver package (and the programs to start from it), the device a
// logger plugged in once leaves behind, and afterwards everything a run
// changed put back, so that every repetition starts from the same prefix.
#include <string>
#include <vector>

namespace bench {

// A fresh `folder` (its parents made as needed) with a copy of the sample
// package and of each program (Windows or host path) beside it. False when a
// program could not be copied.
bool MakeRunFolder(const std::string& folder, const std::vector<std::string>& programs);

// Removes the folder and what a run leaves: the driver's INF copies and driver
// files, its devices (the planted one too), the driver-signing keys.
void CleanAfterRun(const std::string& folder);

} // namespace bench
