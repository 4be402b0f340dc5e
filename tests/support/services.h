/*
 * Looks a service up by name, or has it deleted, through service manager handles that are closed
 * again before returning.
 */
#pragma once
// The service manager as tests read and clean it.
#include <windows.h>
#include <winsvc.h>

inline bool ServiceExists(const char* name)
{
    SC_HANDLE manager = ::OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT);
    SC_HANDLE service = manager ? ::OpenServiceA(manager, name, SERVICE_QUERY_STATUS) : nullptr;
    if (service) ::CloseServiceHandle(service);
    if (manager) ::CloseServiceHandle(manager);
    // The handle is closed by now and only its value is tested; an open that fails for another
    // reason also reads as absent.
    return service != nullptr;
}

inline void DeleteServiceIfThere(const char* name)
{
    SC_HANDLE manager = ::OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    if (!manager) return;
    if (SC_HANDLE service = ::OpenServiceA(manager, name, DELETE)) {
        ::DeleteService(service);
        ::CloseServiceHandle(service);
    }
    ::CloseServiceHandle(manager);
}
