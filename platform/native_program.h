#pragma once
// The native 64-bit program beside the 32-bit one. A 32-bit program on 64-bit
// Windows cannot install a Plug and Play driver for a present device (the
// setup library refuses it with ERROR_IN_WOW64), so there the 32-bit program
// hands its runs to the native one when that sits in its folder.
#include <string>

// The native program's file name, as a release puts it beside Korvel.exe.
extern const char kNativeProgramName[];

// True where this program hands its runs to the native one: a 32-bit program
// under WOW64 on x64 Windows. Not on ARM64 Windows, which runs x86 programs
// under WOW64 too but loads neither driver of the package; never in the
// native program itself, which does not run under WOW64.
bool HandsOverToNativeProgram();

// The native program in the folder of `programFile` (a full path); empty when
// no such file is there.
std::string NativeProgramBeside(const std::string& programFile);
