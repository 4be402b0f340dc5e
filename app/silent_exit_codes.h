#pragma once
// The exit codes of an unattended installation. They follow the conventions
// that deployment tools read: 0 and 3010 are success, 1618 "try again later",
// everything else a failure; the Windows names are given where they exist.
#include <windows.h>

enum SilentExitCode : int {
    ExitInstalled = 0,
    // A logger must be unplugged first. Not 2: deployment tools read that as
    // "file not found" and retry what they take for a wrong path.
    ExitLoggerPluggedIn = ERROR_DEVICE_IN_USE,          // 2404
    ExitBadSwitch = ERROR_INVALID_PARAMETER,            // 87: "/S..." not understood
    ExitNotAdministrator = 740,                         // ERROR_ELEVATION_REQUIRED
    ExitWindowsNotSupported = ERROR_OLD_WIN_VERSION,    // 1150
    ExitInstallFailed = ERROR_INSTALL_FAILURE,          // 1603
    ExitAlreadyRunning = ERROR_INSTALL_ALREADY_RUNNING, // 1618
    ExitRestartRequired = ERROR_SUCCESS_REBOOT_REQUIRED // 3010
};
