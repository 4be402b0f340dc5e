#include "engine/device_sweep.h"
#include "engine/device_ops.h"
#include "engine/device_property.h"
#include "engine/engine_output.h"
#include "engine/setup_binding.h"
#include "platform/setup_handles.h"

namespace {

std::string InstanceIdOf(HDEVINFO list, SP_DEVINFO_DATA& device, const char* hid)
{
    char id[512] = {};
    if (g_SetupApi.SetupDiGetDeviceInstanceIdA &&
        g_SetupApi.SetupDiGetDeviceInstanceIdA(list, &device, id, sizeof id, nullptr))
        return id;
    return hid;
}

// Takes one device off. Without class install parameters DIF_REMOVE removes
// the device globally, from every hardware profile: the default removal.
SweptDevice Remove(HDEVINFO list, SP_DEVINFO_DATA& device, const char* hid)
{
    SweptDevice swept;
    swept.instanceId = InstanceIdOf(list, device, hid);
    if (!QuietWhenSilent(list, device)) {
        swept.error = ::GetLastError() != ERROR_SUCCESS ? ::GetLastError() : ERROR_GEN_FAILURE;
        return swept;
    }
    if (!g_SetupApi.SetupDiCallClassInstaller(DIF_REMOVE, list, &device)) {
        swept.error = ::GetLastError();
        AppendEngineError("Error removing device %s: %s\n", swept.instanceId.c_str(), ErrorText(swept.error).c_str());
        return swept;
    }
    SP_DEVINSTALL_PARAMS_A params = {};
    params.cbSize = sizeof params;
    if (g_SetupApi.SetupDiGetDeviceInstallParamsA(list, &device, &params))
        swept.restartNeeded = (params.Flags & (DI_NEEDRESTART | DI_NEEDREBOOT)) != 0;
    return swept;
}

}  // namespace

bool RemoveEveryDeviceOf(const char* hid, std::vector<SweptDevice>& devices, DWORD& error)
{
    devices.clear();
    error = ERROR_SUCCESS;
    SetupBindingHold binding;
    if (!binding.Bound()) {
        error = ERROR_MOD_NOT_FOUND;
        return false;
    }
    ScopedDevInfo list(g_SetupApi.SetupDiGetClassDevsA(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES));
    if (!list) {
        error = ::GetLastError();
        AppendEngineError("Error listing the devices: %s\n", ErrorText(error).c_str());
        return false;
    }
    // Found first, removed after: the list is not walked while it changes.
    std::vector<SP_DEVINFO_DATA> found;
    std::vector<BYTE> ids;
    DWORD length = 0;
    for (DWORD index = 0;; ++index) {
        SP_DEVINFO_DATA device = {};
        device.cbSize = sizeof device;
        if (!g_SetupApi.SetupDiEnumDeviceInfo(list.Get(), index, &device)) break;
        // A device without hardware ids is not one of the logger's.
        if (ReadDeviceProperty(list.Get(), device, SPDRP_HARDWAREID, ids, length) && IdListHolds(ids.data(), length, hid))
            found.push_back(device);
    }
    for (SP_DEVINFO_DATA& device : found) devices.push_back(Remove(list.Get(), device, hid));
    return true;
}
