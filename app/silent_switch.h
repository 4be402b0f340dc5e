#pragma once
// The unattended launch on the command line: "/S" or "/SILENT" (in any letter
// case) as the first word after the program name, optionally followed by
// "/LOG=<path>". The path is the rest of the line and may hold blanks; it may
// also be put in double quotes, or the whole switch may ("/LOG=<path>").
// No Windows here: the parse is checked on any host.
#include <string>

struct SilentSwitch {
    enum Kind {
        NotSilent,  // the tail does not start with "/S": a launch as ever
        Silent,
        Malformed,  // starts with "/S" but is not one of the forms above
    };
    Kind kind = NotSilent;
    std::string logPath;  // empty: the default log
};

// `tail` is the command line after the program name.
SilentSwitch ParseSilentSwitch(const std::string& tail);
