/*
 * Declares the service manager's calls for the host. A manager handle is opened first and passed
 * to open or create a service, whose own handle then serves to start, control or delete it.
 */
#pragma once
#include "win_types.h"

struct SERVICE_STATUS {
    DWORD dwServiceType, dwCurrentState, dwControlsAccepted, dwWin32ExitCode, dwServiceSpecificExitCode,
        dwCheckPoint, dwWaitHint;
};
typedef SERVICE_STATUS* LPSERVICE_STATUS;

/* Unlike CreateFileA, these report failure with a null handle. */
SC_HANDLE OpenSCManagerA(LPCSTR machine, LPCSTR database, DWORD access);
SC_HANDLE OpenServiceA(SC_HANDLE manager, LPCSTR name, DWORD access);
SC_HANDLE CreateServiceA(SC_HANDLE manager, LPCSTR name, LPCSTR display, DWORD access, DWORD type, DWORD start,
                         DWORD errorControl, LPCSTR path, LPCSTR group, LPDWORD tag, LPCSTR dependencies,
                         LPCSTR account, LPCSTR password);
BOOL DeleteService(SC_HANDLE service);
BOOL StartServiceA(SC_HANDLE service, DWORD argc, LPCSTR* argv);
BOOL ControlService(SC_HANDLE service, DWORD control, LPSERVICE_STATUS status);
/* Closes manager and service handles alike; CloseHandle is not for them. */
BOOL CloseServiceHandle(SC_HANDLE handle);
