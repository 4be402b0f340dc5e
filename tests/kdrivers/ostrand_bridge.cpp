#include "kdrivers/ostrand_bridge.h"
#include <cstring>
#include "framework/seam.h"
#include "kdrivers/kdriver_support.h"
#include "../tools/kdrivers/ostrand6_ioctl.h"

namespace {

BOOL WINAPI BridgedDeviceIoControl(HANDLE device, DWORD code, LPVOID input, DWORD inputSize, LPVOID output,
                                   DWORD outputSize, LPDWORD returned, LPOVERLAPPED overlapped)
{
    DWORD counters[2] = { 0, 0 };
    if (code != IOCTL_OSTRAND_USAGE || inputSize < sizeof counters || overlapped)
        return RealWin().DeviceIoControl(device, code, input, inputSize, output, outputSize, returned, overlapped);
    DWORD got = 0;
    Sleep(kCloseSettleMs);
    const BOOL ok = RealWin().DeviceIoControl(device, code, input, inputSize, counters, sizeof counters, &got,
                                              nullptr);
    if (ok && got == sizeof counters) std::memcpy(input, counters, sizeof counters);
    if (returned) *returned = 0;
    return ok;
}

}  // namespace

void BridgeOstrandUsage()
{
    g_Win.DeviceIoControl = BridgedDeviceIoControl;
}
