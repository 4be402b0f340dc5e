#pragma once
#include <string>

// The text of a command line after the program name, with the blanks in front
// of it skipped: what the program was given, exactly as given.
std::string CommandLineTail(const char* commandLine);
