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
    WinCodeOtherNT = 6,   // NT 5.2, 6.2 and later
    WinCode2000 = 7,
    WinCodeXP = 8,
    WinCodeVista = 13,
    WinCode7 = 14,
};

// Windows classes: what the program can do there.
enum : BYTE { WinClassOther = 0, WinClass9x = 1, WinClassNT5 = 2, WinClassNT6 = 3 };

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
