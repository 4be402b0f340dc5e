#pragma once
// The host's stand-in for the seam where the program meets Windows: only the
// calls that the code tested on the host makes. Tests replace them as under
// Windows; the defaults answer as an English (United States) system.
#include <windows.h>


struct WinSeam {
    LCID (*GetSystemDefaultLCID)();
};

extern WinSeam g_Win;
const WinSeam& RealWin();

#ifndef LOWORD
#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD>(l) & 0xFFFF))
#endif
