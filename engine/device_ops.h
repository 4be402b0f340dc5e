#pragma once
// The device work of the INF model, done through the setup-library binding.
// Failures are appended to the engine error text and answered with false.
#include <windows.h>
#include <string>
#include "platform/setup_handles.h"

// A device found by hardware id, with the device list it belongs to.
struct FoundDevice {
    ScopedDevInfo list;
    SP_DEVINFO_DATA data = {};
};

bool FindDeviceInfo(const char* hid, FoundDevice& found);
bool ExistsDeviceInfo(const char* hid);
// As FindDeviceInfo, and the device must be present. A device known but not
// present sets `notPresent` on Windows 2000 and is marked for reinstallation elsewhere.
bool FindDeviceInfoEx(const char* hid, WORD& notPresent, FoundDevice& found);
bool ExistsDeviceInfoEx(const char* hid, WORD& notPresent);

bool CreateRootDevice(const char* hid, const char* className, const GUID& classGuid);
bool CopyInfToInfDir(const char* infPath);
// Copies the files of the INF's "DriverInstall" section; false, with the
// reason in the engine error text, when they could not be queued or copied.
bool InstallDriverFiles(const char* infPath);
// Deletes the INF folder's copy of the INF, the file there with the same
// content, and its PNF. No copy there is nothing to do.
bool DeleteInfCopy(const char* infPath);

// For a silent engine, the device's class installer is told not to ask the
// user (DI_QUIETINSTALL); false, with the reason, when that cannot be told.
bool QuietWhenSilent(HDEVINFO list, SP_DEVINFO_DATA& device);

bool RemoveDevice(const char* hid);
// `state` is DICS_ENABLE or DICS_DISABLE.
bool ChangeDeviceState(const char* hid, DWORD state);

// The path with every '/' turned into '\\'.
std::string WithBackslashes(const char* path);

bool UpdateDeviceDriver(const char* hid, const char* infPath);
bool UpdateDeviceDriverEx(const char* hid, const char* infPath);
