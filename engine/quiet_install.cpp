#include "engine/device_ops.h"
#include "engine/engine_output.h"

// A class installer may show a box (a co-installer's page, a prompt for a
// file); with DI_QUIETINSTALL it fails instead, which is what a silent engine
// needs. An engine with a user at the screen lets it ask.
bool QuietWhenSilent(HDEVINFO list, SP_DEVINFO_DATA& device)
{
    if (!g_bSilent) return true;
    SP_DEVINSTALL_PARAMS_A params = {};
    params.cbSize = sizeof params;
    bool told = g_SetupApi.SetupDiGetDeviceInstallParamsA(list, &device, &params) != FALSE;
    if (told) {
        params.Flags |= DI_QUIETINSTALL;
        told = g_SetupApi.SetupDiSetDeviceInstallParamsA(list, &device, &params) != FALSE;
    }
    if (!told)
        AppendEngineError("Cannot keep the device installation from asking the user: %s\n", LastErrorText().c_str());
    return told;
}
