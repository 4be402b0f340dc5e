#pragma once
// The Ostrand kernel framework that the driver is built on: its device, its
// usage query, and the engine's check that nobody uses it before it is touched.
#include <windows.h>
#include "framework/handles.h"

extern const char kOstrandDevicePath[];   // "\\.\OSTRAND6"
extern const char kOstrandServiceName[];  // "Ostrand6"
extern const char kOstrandFileName[];     // "OSTRAND6"
extern const char kOstrandHardwareId[];   // "*OSTRAND6"
const DWORD IOCTL_OSTRAND_USAGE = 0x953825DB;

struct OstrandUsage {
    DWORD openHandles;       // the caller's own handle included
    DWORD connectedDevices;
};

// Opens the device the way Ostrand expects; a handle that opens means Ostrand is loaded.
ScopedHandle OpenOstrandDevice();
// The counters stay 0 when the device does not open or the query fails.
OstrandUsage QueryOstrandUsage();
// True when Ostrand is free or not loaded; false when the user gave up while
// it stayed in use, or at once when the engine is silent.
bool CheckOstrandBusy();
