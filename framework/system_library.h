#pragma once
// Libraries beyond the few the programs import, bound at run time. The
// programs run with administrator rights from wherever they were unpacked, and
// Windows searches a library named without a path in the program's folder
// first: a library of the same name planted there would run inside them.
#include <windows.h>
#include "framework/seam.h"

// Loads `name` from the Windows system folder by its full path, and the
// libraries it imports from that folder first (not from the program's).
// Null, with the last error set, when it cannot be loaded.
HMODULE LoadSystemLibrary(const char* name);

// Looks up `name` in `module` into a slot typed from the entry's real
// prototype (decltype(&::Function)), so a wrong signature does not compile.
// The slot is null when the entry is missing; the last error then says why.
template <class F>
bool BindEntry(F& slot, HMODULE module, const char* name)
{
    const FARPROC proc = g_Win.GetProcAddress(module, name);
    slot = reinterpret_cast<F>(reinterpret_cast<void (*)()>(proc));
    return proc != nullptr;
}

// Takes the program's folder and the current folder out of the search for
// libraries named without a path, where Windows offers the means (Windows 7
// with its loader update, 8 and later; the current folder from XP SP1 on).
// Called first thing at start-up, before anything can load a library.
void RestrictLibrarySearch();

