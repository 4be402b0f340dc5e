/*
 * Names the build and asks whether WOW64 hosts the process; a failed query answers false.
 */
#include "platform/process_kind.h"
#include <windows.h>
#include "framework/seam.h"

const char* ProgramBits()
{
    return kProgramIs64Bit ? "64-bit" : "32-bit";
}

bool RunsUnderWow64()
{
    BOOL wow64 = FALSE;
    return g_Win.IsWow64Process(::GetCurrentProcess(), &wow64) && wow64;
}
