#include "engine/device_ops.h"
#include <regstr.h>
#include <cstdint>
#include <cstring>
#include <vector>
#include "app/platform.h"
#include "engine/engine_output.h"

namespace {
// Reads a device property into `block` and sets `length` to the bytes read,
// growing the block for as long as Windows asks for more. The block keeps its
// room from one device to the next, so most devices cost one call. On failure
// the last error is the read's own.
bool ReadDeviceProperty(HDEVINFO list, SP_DEVINFO_DATA& device, DWORD property, std::vector<BYTE>& block,
                        DWORD& length)
{
    DWORD size = 0;
    for (;;) {
        // Two bytes are kept back, as room for a terminator in every block.
        const DWORD room = block.size() > 2 ? static_cast<DWORD>(block.size() - 2) : 0;
        if (g_SetupApi.SetupDiGetDeviceRegistryPropertyA(list, &device, property, nullptr,
                                                         room ? block.data() : nullptr, room, &size)) {
            length = size < room ? size : room;
            return true;
        }
        if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER) return false;
        // A size that does not grow would ask again forever.
        if (!block.empty() && size + 2 <= block.size()) return false;
        block.assign(size + 2, 0);
    }
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The length of the zero-ended entry, at most `limit`. Every device of the
// machine is read, so four bytes are tested for the zero at once.
size_t EntryLength(const char* entry, size_t limit)
{
    size_t n = 0;
    for (; n + 4 <= limit; n += 4) {
        std::uint32_t word;
        std::memcpy(&word, entry + n, sizeof word);
        if ((word - 0x01010101u) & ~word & 0x80808080u) break;
    }
    while (n < limit && entry[n] != '\0') ++n;
    return n;
}

// Whether the list of `length` bytes (entries ended by a zero byte, the list
// by an empty entry or by its end) holds hid, of hidLength bytes, ignoring case.
bool ListHoldsId(const std::vector<BYTE>& block, DWORD length, const char* hid, size_t hidLength)
{
    const char* entry = reinterpret_cast<const char*>(block.data());
    const char* end = entry + length;
    while (entry < end && *entry != '\0') {
        const size_t entryLength = EntryLength(entry, end - entry);
        if (entryLength == hidLength) {
            size_t i = 0;
            while (i < hidLength && AsciiLower(entry[i]) == AsciiLower(hid[i])) ++i;
            if (i == hidLength) return true;
        }
        entry += entryLength + 1;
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
    DWORD length = 0;
    const size_t hidLength = std::strlen(hid);
    for (DWORD index = 0;; ++index) {
        SP_DEVINFO_DATA device = {};
        device.cbSize = sizeof device;
        if (!g_SetupApi.SetupDiEnumDeviceInfo(found.list.Get(), index, &device)) break;
        if (!ReadDeviceProperty(found.list.Get(), device, SPDRP_HARDWAREID, ids, length)) {
            // A device without hardware ids is simply not one of ours.
            if (::GetLastError() != ERROR_INVALID_DATA) readFailed = true;
            continue;
        }
        if (ListHoldsId(ids, length, hid, hidLength)) {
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
