#pragma once
// Runs the engine in this process as osreg.exe would, with its boxes answered
// and its pauses added up instead of slept (the caller keeps a SeamGuard).
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

struct EngineRun {
    int status;
    std::vector<std::string> boxes;     // texts of the boxes shown, in order
    std::vector<std::string> captions;
    DWORD slept;                        // milliseconds of pause asked for
};

// Answers one box, given its text (it may act like the user first).
using BoxAnswer = std::function<int(const std::string& text)>;
EngineRun RunEngine(const std::vector<std::string>& args, BoxAnswer answer);
// `answers` answer the boxes in turn (IDOK once they run out).
EngineRun RunEngine(const std::vector<std::string>& args, std::vector<int> answers = {});
// The system's text for an error code, as the engine shows it.
std::string SystemText(DWORD code);
