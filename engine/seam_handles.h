#pragma once
// Owners for handles that the engine opens through the Windows seam; they are
// given back through the same seam, so a test that opens fakes closes fakes.
// (Files opened through g_Win.CreateFileA are real kernel handles: ScopedHandle.)
#include <windows.h>
#include <winsvc.h>
#include "framework/handles.h"
#include "framework/seam.h"

struct SeamServiceTraits {
    using Type = SC_HANDLE;
    static Type Invalid() { return nullptr; }
    static bool IsValid(Type h) { return h != nullptr; }
    static void Close(Type h) { g_Win.CloseServiceHandle(h); }
};

using SeamServiceHandle = UniqueHandle<SeamServiceTraits>;
