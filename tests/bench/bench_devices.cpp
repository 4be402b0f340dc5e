#include "bench/bench_devices.h"
#include <windows.h>
#include <setupapi.h>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include "bench/bench_stats.h"
#include "engine/device_ops.h"
#include "engine/setup_binding.h"
#include "framework/handles.h"

namespace bench {

namespace {

// Planted devices are made under this name, so their instance ids read
// ROOT\KorvelBench\<number> and tell them from the prefix's own devices.
const char kDeviceName[] = "KorvelBench";
const char kInstancePart[] = "\\KORVELBENCH\\";
// The USB device class.
const GUID kUsbClass = { 0x36fc9e60, 0xc465, 0x11cf, { 0x80, 0x56, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00 } };

// The bench's own lists go straight to setupapi; the timed searches go
// through the engine's binding.
struct DeviceListTraits {
    using Type = HDEVINFO;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(Type h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
    static void Close(Type h) { ::SetupDiDestroyDeviceInfoList(h); }
};
using DeviceList = UniqueHandle<DeviceListTraits>;

// A REG_MULTI_SZ list: the ids, each ended by a zero, and an empty one.
std::string IdList(std::initializer_list<std::string> ids)
{
    std::string list;
    for (const std::string& id : ids) list += id + '\0';
    return list + '\0';
}

// Planted device n: a USB device (the id with its revision, then without),
// every third one an interface of a composite device, which also lists its
// device's plain id. The plain id is 21 bytes, as long as the logger's.
std::string PlantedIds(int n)
{
    static const char* const kVendors[] = { "046D", "04B4", "0781", "8087", "1A86", "0BDA", "10C4", "067B" };
    char base[32], rev[16];
    std::snprintf(base, sizeof base, "USB\\VID_%s&PID_%04X", kVendors[n % 8], static_cast<unsigned>(0x1000 + n));
    std::snprintf(rev, sizeof rev, "&REV_%04X", static_cast<unsigned>(0x0100 + n % 4));
    const std::string plain = base;
    if (n % 3 == 2) return IdList({ plain + rev + "&MI_00", plain + "&MI_00", plain });
    return IdList({ plain + rev, plain });
}

// The list a device carrying `hid` has: a USB id as Windows lists a plugged
// device (with its revision first), any other id alone, as the engine makes
// a root device.
std::string CarrierIds(const std::string& hid)
{
    if (_strnicmp(hid.c_str(), "USB\\", 4) == 0) return IdList({ hid + "&REV_0100", hid });
    return IdList({ hid });
}

bool IsPlanted(std::string instance)
{
    for (char& c : instance) c = static_cast<char>(::toupper(static_cast<unsigned char>(c)));
    return instance.find(kInstancePart) != std::string::npos;
}

std::string InstanceId(HDEVINFO list, SP_DEVINFO_DATA& device)
{
    char id[MAX_DEVICE_ID_LEN + 1] = {};
    if (!::SetupDiGetDeviceInstanceIdA(list, &device, id, sizeof id, nullptr)) return std::string();
    return id;
}

// The instance ids of every device, in the order a search walks them.
std::vector<std::string> ListedDevices()
{
    std::vector<std::string> ids;
    DeviceList list(::SetupDiGetClassDevsA(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES));
    if (!list) return ids;
    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof device;
    for (DWORD i = 0; ::SetupDiEnumDeviceInfo(list.Get(), i, &device); ++i)
        ids.push_back(InstanceId(list.Get(), device));
    return ids;
}

int PlantedCount()
{
    int count = 0;
    for (const std::string& id : ListedDevices()) count += IsPlanted(id) ? 1 : 0;
    return count;
}

// Reads the hardware ids of the device `instance` into `former` (when given)
// and sets them to `ids`.
bool SetIds(const std::string& instance, const std::string& ids, std::string* former)
{
    DeviceList list(::SetupDiCreateDeviceInfoList(nullptr, nullptr));
    if (!list) return false;
    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof device;
    if (!::SetupDiOpenDeviceInfoA(list.Get(), instance.c_str(), nullptr, 0, &device)) return false;
    if (former) {
        BYTE block[1024] = {};
        DWORD size = 0;
        if (!::SetupDiGetDeviceRegistryPropertyA(list.Get(), &device, SPDRP_HARDWAREID, nullptr, block,
                                                 sizeof block, &size))
            return false;
        former->assign(reinterpret_cast<const char*>(block), size);
    }
    return ::SetupDiSetDeviceRegistryPropertyA(list.Get(), &device, SPDRP_HARDWAREID,
                                               reinterpret_cast<const BYTE*>(ids.data()),
                                               static_cast<DWORD>(ids.size())) != FALSE;
}

// The bare loop: every device of the list, its hardware-id property read once,
// through the same binding as the engine's search.
size_t BareLoop()
{
    HDEVINFO list = g_SetupApi.SetupDiGetClassDevsA(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES);
    if (list == INVALID_HANDLE_VALUE) return 0;
    BYTE block[512];
    size_t total = 0;
    for (DWORD index = 0;; ++index) {
        SP_DEVINFO_DATA device = {};
        device.cbSize = sizeof device;
        if (!g_SetupApi.SetupDiEnumDeviceInfo(list, index, &device)) break;
        DWORD size = 0;
        if (g_SetupApi.SetupDiGetDeviceRegistryPropertyA(list, &device, SPDRP_HARDWAREID, nullptr, block,
                                                         sizeof block, &size))
            total += size + block[0];
    }
    g_SetupApi.SetupDiDestroyDeviceInfoList(list);
    return total;
}

DeviceSearchFigures Failed(const std::string& why)
{
    DeviceSearchFigures figures;
    figures.failure = why;
    return figures;
}

// Runs the repetitions with the device list as it stands; `carrier` is the
// instance id of the device carrying the id, empty for none.
DeviceSearchFigures Measure(const char* hid, const std::string& carrier, int reps)
{
    DeviceSearchFigures figures;
    const std::vector<std::string> listed = ListedDevices();
    figures.devices = static_cast<int>(listed.size());
    for (size_t i = 0; i < listed.size() && !carrier.empty(); ++i)
        if (_stricmp(listed[i].c_str(), carrier.c_str()) == 0) figures.position = static_cast<int>(i) + 1;
    if (!carrier.empty() && figures.position == 0) return Failed("the device carrying the id is not listed");

    // Once untimed: the answer must be the carrying device, or none. This
    // also brings the registry into the cache for both sides.
    {
        FoundDevice found;
        const bool answer = FindDeviceInfo(hid, found);
        if (answer != !carrier.empty()) return Failed(answer ? "found a device where none carries the id"
                                                             : "did not find the device carrying the id");
        if (answer && _stricmp(InstanceId(found.list.Get(), found.data).c_str(), carrier.c_str()) != 0)
            return Failed("found another device than the one carrying the id");
    }
    volatile size_t sink = BareLoop();

    for (int r = 0; r < reps; ++r) {
        double searchMs = 0, bareMs = 0;
        bool answer = false;
        const auto search = [&] {
            const double start = Now();
            {
                FoundDevice found;
                answer = FindDeviceInfo(hid, found);
            }
            searchMs = Now() - start;
        };
        const auto bare = [&] {
            const double start = Now();
            sink = sink + BareLoop();
            bareMs = Now() - start;
        };
        // Alternating which goes first, so that neither always meets the other's cache.
        if (r % 2 == 0) {
            bare();
            search();
        } else {
            search();
            bare();
        }
        if (answer != !carrier.empty()) return Failed("the search answered differently in a repetition");
        figures.searchMs.push_back(searchMs);
        figures.bareMs.push_back(bareMs);
        figures.ratios.push_back(searchMs / bareMs);
    }
    figures.ok = true;
    return figures;
}

} // namespace

bool PlantBenchDevices(int count)
{
    const int have = PlantedCount();
    if (have > count) return false;
    DeviceList set(::SetupDiCreateDeviceInfoList(&kUsbClass, nullptr));
    if (!set) return false;
    for (int n = have; n < count; ++n) {
        SP_DEVINFO_DATA device = {};
        device.cbSize = sizeof device;
        const std::string ids = PlantedIds(n);
        if (!::SetupDiCreateDeviceInfoA(set.Get(), kDeviceName, &kUsbClass, nullptr, nullptr, DICD_GENERATE_ID,
                                        &device) ||
            !::SetupDiSetDeviceRegistryPropertyA(set.Get(), &device, SPDRP_HARDWAREID,
                                                 reinterpret_cast<const BYTE*>(ids.data()),
                                                 static_cast<DWORD>(ids.size())) ||
            !::SetupDiCallClassInstaller(DIF_REGISTERDEVICE, set.Get(), &device))
            return false;
    }
    set.Reset();
    return PlantedCount() == count;
}

void RemoveBenchDevices()
{
    // A removal may leave a device listed until the list is made again.
    for (int pass = 0; pass < 3; ++pass) {
        DeviceList list(::SetupDiGetClassDevsA(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES));
        if (!list) return;
        bool any = false;
        SP_DEVINFO_DATA device = {};
        device.cbSize = sizeof device;
        std::vector<SP_DEVINFO_DATA> planted;
        for (DWORD i = 0; ::SetupDiEnumDeviceInfo(list.Get(), i, &device); ++i)
            if (IsPlanted(InstanceId(list.Get(), device))) planted.push_back(device);
        for (SP_DEVINFO_DATA& one : planted) any = ::SetupDiRemoveDevice(list.Get(), &one) || any;
        if (!any) return;
    }
}

DeviceSearchFigures MeasureDeviceSearch(const char* hid, Placement placement, int reps)
{
    if (placement == Placement::None) return Measure(hid, std::string(), reps);
    std::string carrier;
    for (const std::string& id : ListedDevices()) {
        if (!IsPlanted(id)) continue;
        carrier = id;
        if (placement == Placement::First) break;
    }
    if (carrier.empty()) return Failed("no planted device");
    std::string former;
    if (!SetIds(carrier, CarrierIds(hid), &former)) return Failed("the hardware ids could not be set");
    DeviceSearchFigures figures = Measure(hid, carrier, reps);
    if (!SetIds(carrier, former, nullptr) && figures.ok) return Failed("the hardware ids could not be put back");
    return figures;
}

} // namespace bench
