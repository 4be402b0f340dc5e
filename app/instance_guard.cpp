#include "app/instance_guard.h"
#include <windows.h>
#include "framework/handles.h"
#include "framework/seam.h"

namespace {
// Held until the process ends: a second instance finds the event and refuses to run.
ScopedHandle g_instanceEvent;

// In the Global namespace the guard holds across Windows sessions: a deployment
// running as the system account in session 0, a user's Korvel, remote-desktop
// users. Both builds (Korvel.exe, Korvel64.exe) take the same name.
const char kGlobalName[] = "Global\\Vexo_USB_Automatic_Install";
const char* const kPlainName = kGlobalName + sizeof "Global\\" - 1;

// The answers that show the Global namespace exists and another holds the
// name: an instance whose event we may not open (a system-account run's event
// refuses a user full access), or an object of another kind.
bool NameTaken(DWORD error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_INVALID_HANDLE;
}

HANDLE CreateGuardEvent(const char* name, DWORD& error)
{
    ::SetLastError(ERROR_SUCCESS);
    HANDLE event = g_Win.CreateEventA(nullptr, TRUE, TRUE, name);
    error = ::GetLastError();
    return event;
}
}  // namespace

bool CreateInstanceGuard()
{
    DWORD error = ERROR_SUCCESS;
    HANDLE event = CreateGuardEvent(kGlobalName, error);
    // Windows without a Global namespace (95/98/Me, NT 4 without terminal
    // services) refuses a backslash in the name; there is one session there,
    // so the plain name guards as much. Decided by the answer, not by the
    // Windows version: NT 4 answers ERROR_PATH_NOT_FOUND, and what 95/98/Me
    // answer could not be measured here.
    if (!event && !NameTaken(error)) event = CreateGuardEvent(kPlainName, error);
    // Only the instance that made the event holds it: a refused one lets go
    // at once, so the guard ends with the instance that runs.
    const bool ours = event && error == ERROR_SUCCESS;
    if (!ours && event) ::CloseHandle(event);
    g_instanceEvent.Reset(ours ? event : nullptr);
    return ours;
}
