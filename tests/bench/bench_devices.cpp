#include "bench/bench_devices.h"
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "engine/device_ops.h"
#include "engine/setup_binding.h"

namespace {
std::vector<std::string> g_ids;  // one hardware-id list per device
HDEVINFO const kList = reinterpret_cast<HDEVINFO>(0x4000);

HDEVINFO WINAPI GetClassDevs(const GUID*, PCSTR, HWND, DWORD) { return kList; }
BOOL WINAPI Destroy(HDEVINFO) { return TRUE; }

BOOL WINAPI Enum(HDEVINFO, DWORD index, PSP_DEVINFO_DATA device)
{
    if (index >= g_ids.size()) {
        ::SetLastError(ERROR_NO_MORE_ITEMS);
        return FALSE;
    }
    device->DevInst = index;
    return TRUE;
}

BOOL WINAPI GetProperty(HDEVINFO, PSP_DEVINFO_DATA device, DWORD, PDWORD, PBYTE buffer, DWORD size, PDWORD required)
{
    const std::string& ids = g_ids[device->DevInst];
    if (required) *required = static_cast<DWORD>(ids.size());
    if (size < ids.size()) {
        ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(buffer, ids.data(), ids.size());
    return TRUE;
}

double Now()
{
    LARGE_INTEGER t, f;
    ::QueryPerformanceCounter(&t);
    ::QueryPerformanceFrequency(&f);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

size_t BareLoop()
{
    HDEVINFO list = g_SetupApi.SetupDiGetClassDevsA(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES);
    std::vector<BYTE> block(512);
    size_t total = 0;
    for (DWORD index = 0;; ++index) {
        SP_DEVINFO_DATA device = {};
        device.cbSize = sizeof device;
        if (!g_SetupApi.SetupDiEnumDeviceInfo(list, index, &device)) break;
        DWORD size = 0;
        if (g_SetupApi.SetupDiGetDeviceRegistryPropertyA(list, &device, SPDRP_HARDWAREID, nullptr, block.data(),
                                                         static_cast<DWORD>(block.size()), &size))
            total += size + block[0];
    }
    g_SetupApi.SetupDiDestroyDeviceInfoList(list);
    return total;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}  // namespace

void MeasureDeviceSearch(int count, int reps, double& searchMs, double& bareMs)
{
    g_SetupApi.SetupDiGetClassDevsA = GetClassDevs;
    g_SetupApi.SetupDiEnumDeviceInfo = Enum;
    g_SetupApi.SetupDiGetDeviceRegistryPropertyA = GetProperty;
    g_SetupApi.SetupDiDestroyDeviceInfoList = Destroy;
    g_ids.clear();
    char ids[128];
    for (int i = 0; i < count; ++i) {
        const int n = std::snprintf(ids, sizeof ids, "USB\\VID_%04X&PID_%04X&REV_0100%cUSB\\VID_%04X&PID_%04X%c%c",
                                    i, i * 3, 0, i, i * 3, 0, 0);
        g_ids.emplace_back(ids, n);
    }
    g_ids.back() = std::string("*OSTRAND6\0\0", 11);

    std::vector<double> search, bare;
    volatile size_t sink = 0;
    for (int r = 0; r < reps; ++r) {
        double t0 = Now();
        sink = sink + BareLoop();
        double t1 = Now();
        {
            FoundDevice found;
            sink = sink + FindDeviceInfo("*OSTRAND6", found);
        }
        double t2 = Now();
        bare.push_back(t1 - t0);
        search.push_back(t2 - t1);
    }
    searchMs = Median(search);
    bareMs = Median(bare);
}
