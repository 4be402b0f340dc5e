#include "app/instance_guard.h"
#include <windows.h>
#include "framework/handles.h"

namespace {
// Held until the process ends: a second instance finds the event and refuses to run.
ScopedHandle g_instanceEvent;
}  // namespace

bool CreateInstanceGuard()
{
    char name[250] = {};
    ::lstrcpynA(name, "Vexo_USB_Automatic_Install", sizeof name);
    ::SetLastError(ERROR_SUCCESS);
    HANDLE event = ::CreateEventA(nullptr, TRUE, TRUE, name);
    const DWORD error = ::GetLastError();
    g_instanceEvent.Reset(event);
    return error == ERROR_SUCCESS;
}
