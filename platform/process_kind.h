#pragma once
// Which build this program is, the one place where the 32-bit program and the
// native 64-bit one differ. Everything else asks for it by name.

// The native 64-bit build (PE32+), which runs on 64-bit Windows only.
constexpr bool kProgramIs64Bit = sizeof(void*) == 8;
// "32-bit" or "64-bit": the build, for logs and headers.
const char* ProgramBits();

// A 32-bit program on 64-bit Windows (WOW64): System32 and parts of the
// registry are redirected for it, the native System32 is reached through
// Sysnative, and the setup library refuses some driver work with
// ERROR_IN_WOW64. Decided by the process, not by the Windows bitness: a native
// program on 64-bit Windows meets none of this.
bool RunsUnderWow64();
