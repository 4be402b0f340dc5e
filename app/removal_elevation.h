#pragma once
// The driver's removal started without administrator rights on Vista and
// later. Programs and Features starts the entry's command as the user who
// pressed Uninstall, and Windows' installer detection elevates neither
// build, so the program asks Windows once to start its own file again
// elevated, with the same switches and current folder, waits for that run and
// hands its exit code on.
#include <windows.h>
#include <string>

enum class Elevation {
    Ran,       // the elevated run is over; `exitCode` is its exit code
    Refused,   // the user or Windows refused; `error` says why
    NotAsked,  // the run that started this one asked already
};

struct ElevationResult {
    Elevation outcome = Elevation::NotAsked;
    DWORD exitCode = 0;
    DWORD error = ERROR_SUCCESS;
};

// `switches`: the command line after the program name, handed on as it is.
ElevationResult RunRemovalElevated(const std::string& switches);
