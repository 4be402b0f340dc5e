/*
 * Walks the machine's device list for the first device whose hardware ids hold the asked one. The
 * plain search hands that device back in the caller's FoundDevice together with its open list. The
 * Ex search starts with the plain one and then asks the configuration manager whether the device
 * is present. The Exists forms run the same searches and drop the list on return.
 */
#include "engine/device_ops.h"
#include <regstr.h>
#include <cstring>
#include <vector>
#include "platform/platform.h"
#include "engine/engine_output.h"
#include "engine/device_property.h"
#include "engine/id_list.h"

bool FindDeviceInfo(const char* hid, FoundDevice& found)
{
    // Without DIGCF_PRESENT the list also holds unplugged devices, which the presence check in
    // FindDeviceInfoEx depends on.
    found.list.Reset(g_SetupApi.SetupDiGetClassDevsA(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES));
    if (!found.list) return false;
    bool readFailed = false;
    std::vector<BYTE> ids;
    DWORD length = 0;
    for (DWORD index = 0;; ++index) {
        SP_DEVINFO_DATA device = {};
        device.cbSize = sizeof device;
        if (!g_SetupApi.SetupDiEnumDeviceInfo(found.list.Get(), index, &device)) break;
        if (!ReadDeviceProperty(found.list.Get(), device, SPDRP_HARDWAREID, ids, length)) {
            // A device without hardware ids is simply not one of ours.
            if (::GetLastError() != ERROR_INVALID_DATA) readFailed = true;
            continue;
        }
        if (IdListHolds(ids.data(), length, hid)) {
            // The list stays open in `found`, since the device data has meaning only together with
            // it.
            found.data = device;
            return true;
        }
    }
    if (readFailed) AppendEngineError("couldn't get all the hardware ids of the devices\n");
    found.list.Reset();
    return false;
}

bool ExistsDeviceInfo(const char* hid)
{
    FoundDevice found;
    return FindDeviceInfo(hid, found);
}

bool FindDeviceInfoEx(const char* hid, WORD& notPresent, FoundDevice& found)
{
    if (!FindDeviceInfo(hid, found)) return false;
    ULONG status = 0, problem = 0;
    const CONFIGRET result = g_SetupApi.CM_Get_DevNode_Status(&status, &problem, found.data.DevInst, 0);
    if (result == CR_SUCCESS) return true;
    if (result != CR_NO_SUCH_DEVINST) {
        found.list.Reset();
        return false;
    }
    // Known to Windows but not plugged in.
    if (GetWindowsCode() == 7) {
        notPresent = 1;
        return true;
    }
    std::vector<BYTE> flags;
    DWORD length = 0;
    if (!ReadDeviceProperty(found.list.Get(), found.data, SPDRP_CONFIGFLAGS, flags, length) || length < sizeof(DWORD))
        return true;
    DWORD value = 0;
    // The other flags are kept: a stored 0x1 becomes 0x21 and is written back. When the flags
    // cannot be read, the device still counts as found.
    std::memcpy(&value, flags.data(), sizeof value);
    value |= CONFIGFLAG_REINSTALL;
    g_SetupApi.SetupDiSetDeviceRegistryPropertyA(found.list.Get(), &found.data, SPDRP_CONFIGFLAGS,
                                                 reinterpret_cast<const BYTE*>(&value), sizeof value);
    return true;
}

bool ExistsDeviceInfoEx(const char* hid, WORD& notPresent)
{
    FoundDevice found;
    return FindDeviceInfoEx(hid, notPresent, found);
}
