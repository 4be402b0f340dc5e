#pragma once
// Which build of the driver package fits the Windows the program runs on: the
// 32-bit one, the x64 one, or neither (Windows on ARM loads neither driver).
// Decided here once; the procedures read the answer, never the bitness.
#include "platform/processor.h"

enum class PackageKind { X86, Amd64, None };

// ARM64 takes neither build, whatever the 64-bit answer says (an emulated x64
// program may be told AMD64); otherwise the 64-bit answer picks.
PackageKind PackageKindFor(NativeProcessor processor, bool is64BitWindows);
// For this Windows: GetNativeProcessor() and Is64BitWindows().
PackageKind ThisPackageKind();

// What an INF's models section name carries for the build's machine.
const char* ModelsSectionDecoration(PackageKind kind);
