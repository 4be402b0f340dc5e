#pragma once
// Which build of the driver package fits the Windows the program runs on: the
// 32-bit one or the x64 one. Decided here once; the procedures read the
// answer, never the bitness.

enum class PackageKind { X86, Amd64 };

// The 64-bit answer picks.
PackageKind PackageKindFor(bool is64BitWindows);
// For this Windows: Is64BitWindows().
PackageKind ThisPackageKind();

// What an INF's models section name carries for the build's machine.
const char* ModelsSectionDecoration(PackageKind kind);
