#pragma once
// What the fuzzed engine files meet in place of Windows, the drivers and the
// user: the input chooses the Windows code and each action's answer.
#include <cstdint>
#include <string>

struct EngineWorld {
    int windowsCode = 6;
    // Action answers taken in turn, as the driver's operations are called.
    std::string answers;
    std::size_t nextAnswer = 0;
    bool initFails = false;
    int reports = 0;
};
extern EngineWorld g_world;
