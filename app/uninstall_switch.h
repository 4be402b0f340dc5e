#pragma once
// The driver's removal on the command line: "/UNINSTALL" (in any letter case)
// as the first word after the program name; alone it removes with the panels,
// followed by the unattended switch ("/S" or "/SILENT", optionally with
// "/LOG=<path>", in the forms of silent_switch.h) it removes with no window.
// No Windows here: the parse is checked on any host.
#include <string>

struct UninstallSwitch {
    enum Kind {
        NotUninstall,  // the tail does not start with the word: a launch as ever
        Interactive,
        Silent,
        Malformed,  // starts with the word but goes on with something else
    };
    Kind kind = NotUninstall;
    std::string logPath;  // Silent: empty for the default log
};

// `tail` is the command line after the program name.
UninstallSwitch ParseUninstallSwitch(const std::string& tail);
