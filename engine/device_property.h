#pragma once
// Reading a device property for a search over every device of the machine.
#include <windows.h>
#include <vector>
#include "engine/id_list.h"
#include "platform/setup_library.h"

// The room of a new property block; lists of most devices fit.
inline constexpr DWORD kFirstRoom = 256;

// Reads a device property into `block` and sets `length` to the bytes read,
// growing the block for as long as Windows asks for more. The block keeps its
// room from one device to the next, so most devices cost one call. On failure
// the last error is the read's own. Inline, as it runs for every device of the
// machine.
inline bool ReadDeviceProperty(HDEVINFO list, SP_DEVINFO_DATA& device, DWORD property, std::vector<BYTE>& block,
                               DWORD& length)
{
    if (block.size() < kFirstRoom) block.assign(kFirstRoom, 0);
    for (;;) {
        const DWORD room = static_cast<DWORD>(block.size());
        DWORD size = 0;
        if (g_SetupApi.SetupDiGetDeviceRegistryPropertyA(list, &device, property, nullptr, block.data(), room,
                                                         &size)) {
            length = size < room ? size : room;
            return true;
        }
        if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER) return false;
        // A size that does not grow would ask again forever.
        if (size <= room) return false;
        block.assign(size, 0);
    }
}
