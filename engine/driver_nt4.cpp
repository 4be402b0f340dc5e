/*
 * Creates, deletes, starts and stops a kernel-driver service through the service control manager.
 * No service handle is kept between calls: the methods open the service by m_sName through
 * m_hSCManager, which must be open before the first of them runs. Create accepts a service that
 * already exists, while Delete and Stop accept one that does not, so repeating these steps is no
 * error. Other failures are shown with ReportError and answered with ACTION_FAILED.
 */
#include "engine/driver_nonwdm.h"
#include <cstdint>
#include "engine/engine_output.h"
#include "engine/ostrand.h"
#include "framework/seam.h"

namespace {

// How often Delete looks again for a service that Windows has marked for
// deletion, one second apart, before it gives up.
const int kDeleteReopenings = 119;
const DWORD kDeletePauseMs = 1000;

// Callers tell a missing service from a refused one by reading GetLastError straight after an
// empty handle comes back, so no other Windows call may come in between. Full access is requested
// even for a mere existence test, so too few rights also give an empty handle.
SeamServiceHandle OpenNamedService(const SeamServiceHandle& manager, const CCString& name)
{
    return SeamServiceHandle(g_Win.OpenServiceA(manager.Get(), name, SERVICE_ALL_ACCESS));
}

}  // namespace

int CDriverNT4::Create()
{
    if (OpenNamedService(m_hSCManager, m_sName)) return ACTION_OK;  // there already; its settings stay as they are
    const DWORD error = ::GetLastError();
    if (error != ERROR_SERVICE_DOES_NOT_EXIST) {
        ReportError("Error trying to open service %s (%x): %s\n", m_sName.c_str(),
                    static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(m_hSCManager.Get())),
                    ErrorText(error).c_str());
        return ACTION_FAILED;
    }
    // The name serves as both service name and display name. m_nStartup goes to Windows unchanged,
    // so it must already be a Windows start type, such as 2 for automatic. The null arguments
    // leave out load group, tag, dependencies, account and password.
    SeamServiceHandle created(g_Win.CreateServiceA(m_hSCManager.Get(), m_sName, m_sName, SERVICE_ALL_ACCESS,
                                                   SERVICE_KERNEL_DRIVER, m_nStartup, SERVICE_ERROR_NORMAL, m_sPath,
                                                   nullptr, nullptr, nullptr, nullptr, nullptr));
    if (!created) {
        ReportError("Failed creating service %s: %s\n", m_sName.c_str(), ErrorText(::GetLastError()).c_str());
        return ACTION_FAILED;
    }
    return ACTION_OK;
}

int CDriverNT4::Delete()
{
    SeamServiceHandle service = OpenNamedService(m_hSCManager, m_sName);
    if (!service) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_SERVICE_DOES_NOT_EXIST) return ACTION_OK;
        ReportError("Error trying to open service %s for delete: %s\n", m_sName.c_str(), ErrorText(error).c_str());
        return ACTION_FAILED;
    }
    if (!g_Win.DeleteService(service.Get())) {
        const DWORD error = ::GetLastError();
        // A service that is already marked for deletion gets no message box, but the answer is
        // still ACTION_FAILED because its name stays taken.
        if (error == ERROR_ACCESS_DENIED)
            ReportError("Cannot remove the service - access denied\n");
        else if (error != ERROR_SERVICE_MARKED_FOR_DELETE)  // it goes when Windows restarts
            ReportError("Cannot delete the service: %s\n", ErrorText(error).c_str());
        return ACTION_FAILED;
    }
    SERVICE_STATUS status = {};
    // The handle still works after DeleteService. ERROR_SERVICE_NOT_ACTIVE only says that the
    // driver is not running, which is no obstacle to its removal, so the wait below goes ahead.
    if (!g_Win.ControlService(service.Get(), SERVICE_CONTROL_INTERROGATE, &status)) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_SERVICE_NOT_ACTIVE) {
            ReportError("ControlService failed: %s\n", ErrorText(error).c_str());
            return ACTION_FAILED;
        }
    }
    // The service vanishes once every handle is closed and it has stopped.
    service.Reset();
    // The pause comes before the look, so even a stopped service costs one second. Giving up takes
    // 119 pauses of 1000 ms, nearly two minutes, during which the call blocks.
    for (int i = 0; i < kDeleteReopenings; ++i) {
        g_Win.Sleep(kDeletePauseMs);
        if (!OpenNamedService(m_hSCManager, m_sName)) return ACTION_OK;
    }
    ReportError("The system is busy. Please reboot the machine\nand try again.\n");
    return ACTION_FAILED;
}

// The service must exist and be stopped: Windows refuses to start one that already runs, and that
// refusal is answered with ACTION_FAILED like any other.
int CDriverNT4::Start()
{
    SeamServiceHandle service = OpenNamedService(m_hSCManager, m_sName);
    if (!service) {
        ReportError("Error opening the service %s: %s\n", m_sName.c_str(), ErrorText(::GetLastError()).c_str());
        return ACTION_FAILED;
    }
    // Does not wait for the service to reach the running state.
    if (!g_Win.StartServiceA(service.Get(), 0, nullptr)) {
        ReportError("Error starting the service %s: %s\n", m_sName.c_str(), ErrorText(::GetLastError()).c_str());
        return ACTION_FAILED;
    }
    return ACTION_OK;
}

int CDriverNT4::Stop()
{
    // Only the Ostrand service has this check. A false answer ends Stop before the service is
    // opened, so it keeps running.
    if (m_sName == kOstrandServiceName && !CheckOstrandBusy()) return ACTION_FAILED;

    SeamServiceHandle service = OpenNamedService(m_hSCManager, m_sName);
    if (!service) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_SERVICE_DOES_NOT_EXIST) return ACTION_OK;  // nothing to stop
        ReportError("Cannot open service: %s\n", ErrorText(error).c_str());
        return ACTION_FAILED;
    }
    SERVICE_STATUS status = {};
    if (g_Win.ControlService(service.Get(), SERVICE_CONTROL_STOP, &status)) {
        // An accepted request is not enough for ACTION_OK: the returned status must already read
        // SERVICE_STOPPED.
        if (status.dwCurrentState == SERVICE_STOPPED) return ACTION_OK;
        ReportError("Cannot stop service: %s\n", LastErrorText().c_str());
        return ACTION_FAILED;
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_SERVICE_NOT_ACTIVE) return ACTION_OK;  // not running
    ReportError(" Sending stop request to service: %s\n", ErrorText(error).c_str());
    return ACTION_FAILED;
}
