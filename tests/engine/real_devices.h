#pragma once
// Wine's real device tree, seen and cleaned directly through SetupAPI.
#include <string>

// Devices whose hardware id list holds `hid` (letter case ignored).
int CountDevices(const std::string& hid);
// Removes them, so that a test starts without them.
void RemoveDevices(const std::string& hid);
// The Windows INF folder with a trailing backslash.
std::string InfFolder();
bool FileExists(const std::string& path);
