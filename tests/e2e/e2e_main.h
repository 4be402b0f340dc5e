#pragma once
#include <string>

// The program under test, as the build hands it to the test program (first argument).
const std::string& KorvelExe();
