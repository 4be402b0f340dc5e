#pragma once
// Every device of a hardware id taken off the machine, present or not: a
// logger leaves a device behind in every USB port it was ever plugged into,
// and the driver's removal takes them all, not only the first one found.
#include <windows.h>
#include <string>
#include <vector>

struct SweptDevice {
    std::string instanceId;       // the hardware id when the instance id cannot be read
    DWORD error = ERROR_SUCCESS;  // why the device stays; ERROR_SUCCESS when it is removed
    bool restartNeeded = false;   // removed, and Windows asks for a restart to finish
};

// Removes every device whose hardware ids hold `hid` (letter case ignored),
// one record per device found, in the order of the device list. False, with
// the reason in `error`, when the device list cannot be read at all; the
// failure is also in the engine error text.
bool RemoveEveryDeviceOf(const char* hid, std::vector<SweptDevice>& devices, DWORD& error);
