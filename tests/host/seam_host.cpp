/*
 * Answers the locale call with 0x0409; g_Win is a replaceable copy, so RealWin keeps the default.
 */
#include "framework/seam.h"

namespace {
LCID EnglishUnitedStates() { return 0x0409; }
}

const WinSeam& RealWin()
{
    static const WinSeam s_real = { EnglishUnitedStates };
    return s_real;
}

WinSeam g_Win = RealWin();
