#include "kdrivers/ostrand_bridge.h"
#include <cstring>
#include "framework/seam.h"
#include "kdrivers/kdriver_support.h"
#include "../tools/kdrivers/ostrand6_ioctl.h"

namespace {

// The query is sent with an OVERLAPPED of the bridge's own and waited for,
// since the device is open for overlapped I/O; the caller's OVERLAPPED is
// then completed as Windows completes a request that finished at once.
BOOL WINAPI BridgedDeviceIoControl(HANDLE device, DWORD code, LPVOID input, DWORD inputSize, LPVOID output,
                                   DWORD outputSize, LPDWORD returned, LPOVERLAPPED overlapped)
{
    DWORD counters[2] = { 0, 0 };
    if (code != IOCTL_OSTRAND_USAGE || inputSize < sizeof counters)
        return RealWin().DeviceIoControl(device, code, input, inputSize, output, outputSize, returned, overlapped);
    Sleep(kCloseSettleMs);
    ScopedHandle done(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    OVERLAPPED own = {};
    own.hEvent = done.Get();
    DWORD got = 0;
    BOOL ok = RealWin().DeviceIoControl(device, code, input, inputSize, counters, sizeof counters, &got, &own);
    if (!ok && GetLastError() == ERROR_IO_PENDING) ok = GetOverlappedResult(device, &own, &got, TRUE);
    const DWORD error = GetLastError();
    if (ok && got == sizeof counters) std::memcpy(input, counters, sizeof counters);
    if (returned) *returned = 0;
    if (ok && overlapped) {
        overlapped->Internal = 0;
        overlapped->InternalHigh = 0;
        if (overlapped->hEvent) SetEvent(overlapped->hEvent);
    }
    SetLastError(error);
    return ok;
}

}  // namespace

void BridgeOstrandUsage()
{
    g_Win.DeviceIoControl = BridgedDeviceIoControl;
}
