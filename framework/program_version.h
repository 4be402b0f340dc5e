#pragma once
#include <string>

// The file version of the program's version resource ("1.0.0.1"), or
// "unknown" when the program carries none.
std::string ProgramVersion();
