#pragma once
// What the program runs on: Windows identity code and name, bitness,
// administrator rights, and whether a data logger is plugged in.
#include <windows.h>
#include <string>

// Windows identity codes.
enum WindowsCode : int {
    WinCodeOther9x = 0,   // 95/98/Me family, a version without a code of its own
    WinCodeNoAnswer = 1,  // the version query failed, or neither family
    WinCode95 = 2,
    WinCode98 = 3,
    WinCodeMe = 4,
    WinCodeNT4 = 5,       // NT 4 and older
    WinCodeOtherNT = 6,   // NT 5.2, and NT versions that have no code of their own
    WinCode2000 = 7,
    WinCodeXP = 8,
    WinCodeVista = 13,
    WinCode7 = 14,
    WinCode8 = 15,        // NT 6.2
    WinCode81 = 16,       // NT 6.3
    WinCode10 = 17,       // NT 10.0 before build 22000
    WinCode11 = 18,       // NT 10.0 from build 22000
};

// Windows classes: what the program can do there.
// WinClassNT6 is Vista and every later Windows the program knows.
enum : BYTE { WinClassOther = 0, WinClass9x = 1, WinClassNT5 = 2, WinClassNT6 = 3 };

// The plain version query answers the real version on 8.1 and later only to a
// program whose manifest names them (resources/korvel.manifest.in); without it
// they all say 6.2.
int GetWindowsCode();
// The class of an identity code.
BYTE WindowsClassOf(int code);
// The display name; `known` is false for codes without a name of their own.
std::string GetWindowsName(bool& known);
bool Is64BitWindows();
bool IsUserAdmin();
bool IsLoggerConnected();
void CloseLoggerHandle();

// What the logger probe finds. A logger that another program holds (its
// driver refuses the open with ERROR_NOACCESS) is plugged in too; the
// interactive check tells the user so in a box and counts it as absent.
enum class LoggerPresence { Absent, Connected, HeldElsewhere };
// The logger probe of IsLoggerConnected without any box; a connected logger's
// handle is kept as there.
LoggerPresence ProbeLogger(std::string* bindingProblem = nullptr);
