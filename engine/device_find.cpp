#include "engine/device_ops.h"
#include <regstr.h>
#include <cstring>
#include <vector>
#include "app/platform.h"
#include "engine/engine_output.h"

namespace {
// Reads a device property, growing the block for as long as Windows asks for
// more. On failure the last error is the read's own.
bool ReadDeviceProperty(HDEVINFO list, SP_DEVINFO_DATA& device, DWORD property, std::vector<BYTE>& block)
{
    block.clear();
    DWORD size = 0;
    for (;;) {
        // Two extra zero bytes keep a list that Windows did not terminate readable.
        if (g_SetupApi.SetupDiGetDeviceRegistryPropertyA(list, &device, property, nullptr,
                                                         block.empty() ? nullptr : block.data(),
                                                         block.empty() ? 0 : static_cast<DWORD>(block.size() - 2),
                                                         &size))
            return true;
        if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER) return false;
        // A size that does not grow would ask again forever.
        if (!block.empty() && size + 2 <= block.size()) return false;
        block.assign(size + 2, 0);
    }
}

bool ListHoldsId(const std::vector<BYTE>& block, const char* hid)
{
    const char* entry = reinterpret_cast<const char*>(block.data());
    const char* end = entry + block.size();
    while (entry < end && *entry != '\0') {
        const size_t length = strnlen(entry, end - entry);
        if (_stricmp(entry, hid) == 0) return true;
        entry += length + 1;
    }
    return false;
}
}

bool FindDeviceInfo(const char* hid, FoundDevice& found)
{
    found.list.Reset(g_SetupApi.SetupDiGetClassDevsA(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES));
    if (!found.list) return false;
    bool readFailed = false;
    std::vector<BYTE> ids;
    for (DWORD index = 0;; ++index) {
        SP_DEVINFO_DATA device = {};
        device.cbSize = sizeof device;
        if (!g_SetupApi.SetupDiEnumDeviceInfo(found.list.Get(), index, &device)) break;
        if (!ReadDeviceProperty(found.list.Get(), device, SPDRP_HARDWAREID, ids)) {
            // A device without hardware ids is simply not one of ours.
            if (::GetLastError() != ERROR_INVALID_DATA) readFailed = true;
            continue;
        }
        if (ListHoldsId(ids, hid)) {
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
    if (!ReadDeviceProperty(found.list.Get(), found.data, SPDRP_CONFIGFLAGS, flags) || flags.size() < sizeof(DWORD) + 2)
        return true;
    DWORD value = 0;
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
