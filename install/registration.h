#pragma once
// A successful installation registered in Programs and Features: the program
// kept with its deletion INF in its own folder, and the entry whose commands
// start that copy with the removal switch.
#include <string>

struct Registration {
    bool registered = false;
    std::string note;  // what was registered, or why not: one line for a log
};

// appDir: the package folder the installation ran from. Registering again
// replaces the kept copy and the entry.
Registration RegisterInstallation(const std::string& appDir);

// The driver's name in Programs and Features: message 145 in the current
// language, without its padding blanks.
std::string DriverDisplayName();
