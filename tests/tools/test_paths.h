#pragma once
#include <string>

// The target program with known controls, and uidriver.exe.
const std::string& FixtureExe();
const std::string& DriverExe();
