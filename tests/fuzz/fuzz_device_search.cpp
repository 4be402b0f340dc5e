// The engine's device search over a device tree made of the input: every
// device's hardware-id list as Windows would hand it over (lists that are not
// terminated, empty entries, devices without ids, failing reads, a size answer
// that does not grow), checked against a plain reading of the same lists.
// Input: byte 0 the windows code and the status answer, byte 1 the length of
// the id searched for, the id, then per device: a mode byte, a length byte and
// the list's bytes.
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include "engine/device_ops.h"
#include "engine/engine_output.h"
#include "platform/platform.h"

// Builds a device tree from the fuzz input, lets the engine search it through fake setup
// functions, and aborts when the answer differs from a simple reading of the same lists. The fakes
// and the check share g_tree: the entry point fills it, the fakes serve it by device index, and
// Names works out which device should be found first. The fakes also abort on a wrong list handle
// or structure size, and they count open lists so that a leaked one is noticed.
SetupApiTable g_SetupApi;

namespace {
// The last value is no mode; it is the divisor that turns an input byte into a valid one.
enum Mode { Ids, NoIds, ReadFails, SizeStuck, ModeCount };

struct Device {
    Mode mode;
    std::vector<BYTE> ids;
};

struct Tree {
    std::vector<Device> devices;
    int windowsCode = 6;
    CONFIGRET status = CR_SUCCESS;
    int openLists = 0;
    int errors = 0;
} g_tree;

// An arbitrary value that is neither null nor INVALID_HANDLE_VALUE. It is only compared, never
// followed.
HDEVINFO const kList = reinterpret_cast<HDEVINFO>(0x1000);

HDEVINFO FakeGetClassDevs(const GUID*, PCSTR, HWND, DWORD)
{
    ++g_tree.openLists;
    return kList;
}

BOOL FakeDestroyList(HDEVINFO list)
{
    if (list != kList) std::abort();
    --g_tree.openLists;
    return TRUE;
}

BOOL FakeEnum(HDEVINFO list, DWORD index, PSP_DEVINFO_DATA device)
{
    if (list != kList || device->cbSize != sizeof *device) std::abort();
    if (index >= g_tree.devices.size()) {
        SetLastError(ERROR_NO_MORE_ITEMS);
        return FALSE;
    }
    // The index doubles as the device instance, so later calls can find the device again and the
    // result can be compared with the expected index.
    device->DevInst = index;
    return TRUE;
}

BOOL FakeGetProperty(HDEVINFO list, PSP_DEVINFO_DATA device, DWORD property, PDWORD, PBYTE buffer, DWORD size,
                     PDWORD required)
{
    if (list != kList || device->DevInst >= g_tree.devices.size()) std::abort();
    const Device& d = g_tree.devices[device->DevInst];
    if (property == SPDRP_CONFIGFLAGS) {
        const DWORD flags = 0;
        if (required) *required = sizeof flags;
        if (size < sizeof flags) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }
        std::memcpy(buffer, &flags, sizeof flags);
        return TRUE;
    }
    if (property != SPDRP_HARDWAREID) std::abort();
    switch (d.mode) {
    case NoIds:
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    case ReadFails:
        SetLastError(5);
        return FALSE;
    case SizeStuck:
        // A caller that enlarges its buffer to the size asked for gets no further here, so the
        // search must give up by itself instead of retrying for ever.
        if (required) *required = size;  // asks again for what it was given
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    default:
        break;
    }
    // The size is reported before the buffer is checked, so a call with too small a buffer still
    // learns how much is needed.
    if (required) *required = static_cast<DWORD>(d.ids.size());
    if (size < d.ids.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!d.ids.empty()) std::memcpy(buffer, d.ids.data(), d.ids.size());
    return TRUE;
}

BOOL FakeSetProperty(HDEVINFO list, PSP_DEVINFO_DATA, DWORD property, const BYTE*, DWORD size)
{
    // The new flags are accepted but not kept; later reads still give 0.
    if (list != kList || property != SPDRP_CONFIGFLAGS || size != sizeof(DWORD)) std::abort();
    return TRUE;
}

CONFIGRET FakeStatus(PULONG status, PULONG problem, DEVINST, ULONG)
{
    *status = 0;
    *problem = 0;
    return g_tree.status;
}

// The plain reading: entries up to the first empty one, compared without case.
bool Names(const Device& d, const std::string& hid)
{
    if (d.mode != Ids) return false;
    std::vector<BYTE> list = d.ids;
    // The two zeros end an unterminated last entry and then the list. The bytes "AB" become "AB",
    // 0, 0: the entry is AB, the next position is 3, and the zero there stops the loop. An empty
    // search id therefore never matches.
    list.push_back(0);
    list.push_back(0);
    std::size_t at = 0;
    while (list[at] != 0) {
        const std::string entry(reinterpret_cast<const char*>(&list[at]));
        if (_stricmp(entry.c_str(), hid.c_str()) == 0) return true;
        at += entry.size() + 1;
    }
    return false;
}
}  // namespace

int GetWindowsCode() { return g_tree.windowsCode; }
void AppendEngineError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    CCString text;
    text.FormatV(format, args);
    va_end(args);
    ++g_tree.errors;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    g_SetupApi = SetupApiTable{};
    g_SetupApi.SetupDiGetClassDevsA = FakeGetClassDevs;
    g_SetupApi.SetupDiEnumDeviceInfo = FakeEnum;
    g_SetupApi.SetupDiGetDeviceRegistryPropertyA = FakeGetProperty;
    g_SetupApi.SetupDiSetDeviceRegistryPropertyA = FakeSetProperty;
    g_SetupApi.SetupDiDestroyDeviceInfoList = FakeDestroyList;
    g_SetupApi.CM_Get_DevNode_Status = FakeStatus;

    // Many inputs run in one process, so nothing may remain from the one before.
    g_tree = Tree();
    g_tree.windowsCode = (data[0] & 1) ? 7 : 6;
    // Bit 1 outranks bit 2: a first byte of 6 has both set and gives CR_NO_SUCH_DEVINST.
    g_tree.status = (data[0] & 2) ? CR_NO_SUCH_DEVINST : (data[0] & 4) ? 1 : CR_SUCCESS;
    std::size_t at = 2;
    const std::size_t hidLength = std::min<std::size_t>(data[1] % 32, size - at);
    const std::string hid(reinterpret_cast<const char*>(data + at), hidLength);
    at += hidLength;
    // The search takes a C string and would see only the part before the zero, so such ids are
    // skipped.
    if (hid.find('\0') != std::string::npos) return 0;
    while (at + 2 <= size && g_tree.devices.size() < 256) {
        Device d;
        d.mode = static_cast<Mode>(data[at] % ModeCount);
        // A length byte that promises more than is left is cut to the remaining input.
        const std::size_t n = std::min<std::size_t>(data[at + 1], size - at - 2);
        d.ids.assign(data + at + 2, data + at + 2 + n);
        at += 2 + n;
        g_tree.devices.push_back(d);
    }

    int expected = -1;
    for (std::size_t i = 0; i < g_tree.devices.size() && expected < 0; ++i)
        if (Names(g_tree.devices[i], hid)) expected = static_cast<int>(i);

    {
        // The inner scopes destroy each FoundDevice before the open lists are counted at the end.
        FoundDevice found;
        const bool ok = FindDeviceInfo(hid.c_str(), found);
        if (ok != (expected >= 0)) std::abort();
        if (ok && static_cast<int>(found.data.DevInst) != expected) std::abort();
        // The caller must hold a list exactly when a device was found.
        if (ok != found.list.Valid()) std::abort();
    }
    {
        FoundDevice found;
        WORD notPresent = 0;
        const bool ok = FindDeviceInfoEx(hid.c_str(), notPresent, found);
        // Checked in one direction only: success without a matching device is wrong, but a failure
        // despite a match is accepted.
        if (ok && expected < 0) std::abort();
        // The flag may be set only under Windows code 7 and for a device whose status is
        // CR_NO_SUCH_DEVINST.
        if (notPresent && !(g_tree.windowsCode == 7 && g_tree.status == CR_NO_SUCH_DEVINST)) std::abort();
    }
    if (g_tree.openLists != 0) std::abort();  // every list given back
    return 0;
}
