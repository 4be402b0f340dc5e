#pragma once
// The options that come before the action words.
#include "engine/ccstring.h"

struct EngineOptions {
    bool hasLog = false, hasInf = false, hasName = false, hasFile = false, hasStartup = false, vxd = false;
    CCString log, inf, name, file;
    int startup = -1;  // no level given
    int firstAction = 0;  // index of the first action word; argc when there is none
};

// Reads the options from argv[1] on. An error is shown and false answered;
// "-silent" takes effect the moment it is read.
bool ParseEngineOptions(int argc, char** argv, EngineOptions& options);
