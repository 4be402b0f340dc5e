/*
 * Walks the SetupAPI list of devices of all classes and runs a visitor on those that carry a given
 * hardware id; counting and removing are two visitors over the same walk. Two small path helpers
 * complete it.
 */
#include "real_devices.h"
#include <windows.h>
#include <setupapi.h>
#include <vector>

namespace {
template <class Visit>
void ForEachDevice(const std::string& hid, Visit visit)
{
    HDEVINFO list = ::SetupDiGetClassDevsA(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES);
    if (list == INVALID_HANDLE_VALUE) return;
    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof device;
    for (DWORD i = 0; ::SetupDiEnumDeviceInfo(list, i, &device); ++i) {
        // The ids are null-terminated strings ended by an empty one. The buffer is zeroed and only
        // 4094 of its 4096 bytes are offered, so the last two stay zero and the loop over the ids
        // finds its end.
        std::vector<char> ids(4096, 0);
        if (!::SetupDiGetDeviceRegistryPropertyA(list, &device, SPDRP_HARDWAREID, nullptr,
                                                 reinterpret_cast<BYTE*>(ids.data()), 4094, nullptr))
            continue;
        for (const char* id = ids.data(); *id; id += strlen(id) + 1)
            if (_stricmp(id, hid.c_str()) == 0) {
                visit(list, device);
                // One visit per device, even if its list repeats the id.
                break;
            }
    }
    ::SetupDiDestroyDeviceInfoList(list);
}
}

int CountDevices(const std::string& hid)
{
    int n = 0;
    ForEachDevice(hid, [&](HDEVINFO, SP_DEVINFO_DATA&) { ++n; });
    return n;
}

void RemoveDevices(const std::string& hid)
{
    ForEachDevice(hid, [](HDEVINFO list, SP_DEVINFO_DATA& device) { ::SetupDiRemoveDevice(list, &device); });
}

std::string InfFolder()
{
    char folder[MAX_PATH] = {};
    ::GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\inf\\";
}

bool FileExists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
