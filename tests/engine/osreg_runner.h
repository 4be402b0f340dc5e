#pragma once
// Runs osreg.exe as its own process under a chosen Windows version and
// answers its message boxes the way a person would.
#include <string>
#include <vector>

struct OsregBox {
    std::string caption;
    std::string text;
    std::vector<int> buttons;  // the ids of its buttons
};

struct OsregRun {
    int status = 0x7FFFFFFF;  // the exit code; unchanged when it did not end
    std::vector<OsregBox> boxes;
};

// `winver` is Wine's name of a Windows version (win95, nt40, winxp...); the
// boxes are answered with `answers` in order, then with their first button.
OsregRun RunOsreg(const std::string& winver, const std::vector<std::string>& args, std::vector<int> answers = {});
