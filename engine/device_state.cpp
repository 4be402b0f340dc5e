#include "engine/device_ops.h"
#include "platform/platform.h"
#include "engine/engine_main.h"
#include "engine/engine_output.h"
#include "framework/seam.h"
#include "platform/process_kind.h"

namespace {
// Together with the pause this bounds the wait: 15 searches, each followed by 100 ms, give about
// 1.5 seconds plus the time of the searches.
const int kRemoveSearches = 15;
const DWORD kRemovePauseMs = 100;

// A hardware id that no device carries is no failure for a 32-bit program on
// 64-bit Windows, whose device search does not see every native device.
bool NotFoundAnswer(const char* hid)
{
    // Read before anything else is called, so the message tells the error the search left behind.
    const DWORD error = ::GetLastError();
    if (RunsUnderWow64()) return true;
    AppendEngineError("Error finding the device %s: %s\n", hid, ErrorText(error).c_str());
    return false;
}

// Reads the install parameters; a restart request sets the reboot flag.
bool TakeRestartRequest(FoundDevice& found)
{
    SP_DEVINSTALL_PARAMS_A params = {};
    params.cbSize = sizeof params;
    if (!g_SetupApi.SetupDiGetDeviceInstallParamsA(found.list.Get(), &found.data, &params)) return false;
    // The flag is only ever raised here. A device that needs no restart must not clear the request
    // of an earlier one.
    if (params.Flags & (DI_NEEDRESTART | DI_NEEDREBOOT)) g_bRebootRequired = true;
    return true;
}
}

bool RemoveDevice(const char* hid)
{
    {
        FoundDevice found;
        if (!FindDeviceInfo(hid, found)) return NotFoundAnswer(hid);
        if (!QuietWhenSilent(found.list.Get(), found.data)) return false;
        SP_REMOVEDEVICE_PARAMS params = {};
        params.ClassInstallHeader.cbSize = sizeof params.ClassInstallHeader;
        params.ClassInstallHeader.InstallFunction = DIF_REMOVE;
        params.Scope = DI_REMOVEDEVICE_GLOBAL;
        params.HwProfile = 0;
        if (!g_SetupApi.SetupDiSetClassInstallParamsA(found.list.Get(), &found.data, &params.ClassInstallHeader,
                                                      sizeof params)) {
            AppendEngineError("Error setting install parmas for remove in device: %s\n", LastErrorText().c_str());
            return false;
        }
        if (!g_SetupApi.SetupDiCallClassInstaller(DIF_REMOVE, found.list.Get(), &found.data)) {
            AppendEngineError("Error removing device: %s\n", LastErrorText().c_str());
            return false;
        }
        if (!TakeRestartRequest(found)) {
            AppendEngineError("Error getting install parmas for remove in device: %s\n", LastErrorText().c_str());
            return false;
        }
    }
    // Windows takes a moment to drop the device from its lists.
    for (int search = 0; search < kRemoveSearches; ++search) {
        if (!ExistsDeviceInfo(hid)) return true;
        g_Win.Sleep(kRemovePauseMs);
    }
    AppendEngineError("Timeout expired for removing device %s\n", hid);
    return false;
}

bool ChangeDeviceState(const char* hid, DWORD state)
{
    FoundDevice found;
    if (!FindDeviceInfo(hid, found)) return NotFoundAnswer(hid);
    if (!QuietWhenSilent(found.list.Get(), found.data)) return false;
    SP_PROPCHANGE_PARAMS params = {};
    params.ClassInstallHeader.cbSize = sizeof params.ClassInstallHeader;
    params.ClassInstallHeader.InstallFunction = DIF_PROPERTYCHANGE;
    params.StateChange = state;
    params.Scope = DICS_FLAG_GLOBAL;
    params.HwProfile = 0;
    if (!g_SetupApi.SetupDiSetClassInstallParamsA(found.list.Get(), &found.data, &params.ClassInstallHeader,
                                                  sizeof params)) {
        AppendEngineError("Error setting the install parameters for device %s (GLOBAL): %s\n", hid,
                          LastErrorText().c_str());
        return false;
    }
    // The configuration-specific change is the one in force.
    params.Scope = DICS_FLAG_CONFIGSPECIFIC;
    if (!g_SetupApi.SetupDiSetClassInstallParamsA(found.list.Get(), &found.data, &params.ClassInstallHeader,
                                                  sizeof params)) {
        AppendEngineError("Error setting the install parameters for device %s (SPECIFIC): %s\n", hid,
                          LastErrorText().c_str());
        return false;
    }
    if (!g_SetupApi.SetupDiCallClassInstaller(DIF_PROPERTYCHANGE, found.list.Get(), &found.data)) {
        AppendEngineError("Error changing the device status for device %s: %s\n", hid, LastErrorText().c_str());
        return false;
    }
    if (!TakeRestartRequest(found)) {
        AppendEngineError("Error getting the install parameters for device %s: %s\n", hid, LastErrorText().c_str());
        return false;
    }
    return true;
}
