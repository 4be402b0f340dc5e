#include "engine/ostrand.h"
#include "engine/engine_output.h"
#include "framework/seam.h"

const char kOstrandDevicePath[] = "\\\\.\\OSTRAND6";
const char kOstrandServiceName[] = "Ostrand6";
const char kOstrandFileName[] = "OSTRAND6";
const char kOstrandHardwareId[] = "*OSTRAND6";

ScopedHandle OpenOstrandDevice()
{
    return ScopedHandle(g_Win.CreateFileA(kOstrandDevicePath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr));
}

OstrandUsage QueryOstrandUsage()
{
    // Ostrand writes its answer into the input block (method neither); the
    // output buffer only has to be there.
    DWORD counters[2] = { 0, 0 };
    ScopedHandle device = OpenOstrandDevice();
    if (!device) return { 0, 0 };
    // The device is open for overlapped I/O: the query carries its own
    // OVERLAPPED and is waited for, so an answer that comes later still lands
    // in these counters and never in a frame that has returned.
    ScopedHandle answered(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!answered) return { 0, 0 };
    OVERLAPPED overlapped = {};
    overlapped.hEvent = answered.Get();
    DWORD output = 0xFFFFFFFF;
    DWORD returned = 0;
    if (!g_Win.DeviceIoControl(device.Get(), IOCTL_OSTRAND_USAGE, counters, sizeof counters, &output,
                               sizeof output, &returned, &overlapped)
        && ::GetLastError() == ERROR_IO_PENDING)
        ::GetOverlappedResult(device.Get(), &overlapped, &returned, TRUE);
    return { counters[0], counters[1] };
}

bool CheckOstrandBusy()
{
    for (;;) {
        const OstrandUsage usage = QueryOstrandUsage();
        bool retry;
        if (usage.openHandles > 1) {
            const DWORD others = usage.openHandles - 1;
            retry = AskRetry("There %s currently %d open application%s using Ostrand.\n"
                             "Please close all applications and press Retry.\n"
                             "To reload Ostrand, press Cancel and reboot.\n",
                             others == 1 ? "is" : "are", static_cast<int>(others), others == 1 ? "" : "s");
        } else if (usage.connectedDevices != 0) {
            const DWORD devices = usage.connectedDevices;
            retry = AskRetry("There %s currently %d connected device%s using Ostrand.\n"
                             "Please disconnect or uninstall all connected devices from the Device Manager\n"
                             "and press Retry.\n"
                             "To reload Ostrand, press Cancel and reboot.\n",
                             devices == 1 ? "is" : "are", static_cast<int>(devices), devices == 1 ? "" : "s");
        } else {
            return true;
        }
        if (!retry) return false;
    }
}
