#pragma once
// The processor of the Windows the program runs on, not the one the program
// is built for: Windows on ARM runs x86 and x64 programs by emulation, and
// the plain system-information question may then name the emulated one.

enum class NativeProcessor { X86, Amd64, Arm64, Other };

// Asked anew each time: the native machine where Windows names it (Windows 10
// 1709 and later), else the native system information, else the plain one.
NativeProcessor GetNativeProcessor();
