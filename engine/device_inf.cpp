#include "engine/device_ops.h"
#include <algorithm>
#include <string>
#include <vector>
#include "engine/engine_output.h"

std::string WithBackslashes(const char* path)
{
    std::string copy(path);
    for (char& c : copy)
        if (c == '/') c = '\\';
    return copy;
}

bool CreateRootDevice(const char* hid, const char* className, const GUID& classGuid)
{
    ScopedDevInfo list(g_SetupApi.SetupDiCreateDeviceInfoList(&classGuid, nullptr));
    if (!list) {
        AppendEngineError("Error creating empty device info list: %s\n", LastErrorText().c_str());
        return false;
    }
    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof device;
    if (!g_SetupApi.SetupDiCreateDeviceInfoA(list.Get(), className, &classGuid, nullptr, nullptr, DICD_GENERATE_ID,
                                             &device)) {
        AppendEngineError("Error creating device info element: %s\n", LastErrorText().c_str());
        return false;
    }
    // A list of one hardware id: the text, its zero and the list's closing zero.
    const size_t length = std::string(hid).size();
    std::vector<BYTE> ids(length + 2, 0);
    std::copy(hid, hid + length, ids.begin());
    if (!g_SetupApi.SetupDiSetDeviceRegistryPropertyA(list.Get(), &device, SPDRP_HARDWAREID, ids.data(),
                                                      static_cast<DWORD>(ids.size()))) {
        AppendEngineError("Error creating device hardware id property: %s\n", LastErrorText().c_str());
        return false;
    }
    if (!QuietWhenSilent(list.Get(), device)) return false;
    if (!g_SetupApi.SetupDiCallClassInstaller(DIF_REGISTERDEVICE, list.Get(), &device)) {
        AppendEngineError("Error calling class installer register: %s\n", LastErrorText().c_str());
        return false;
    }
    return true;
}

bool CopyInfToInfDir(const char* infPath)
{
    char copyName[260] = {};
    if (!g_SetupApi.SetupCopyOEMInfA(infPath, nullptr, SPOST_PATH, SP_COPY_NEWER, copyName, sizeof copyName, nullptr,
                                     nullptr)) {
        // Taken first, because building and appending the message may change the last error.
        const DWORD error = ::GetLastError();
        AppendEngineError("Warning: cannot copy INF file %s to the INF directory: %s\n", infPath,
                          ErrorText(error).c_str());
        // The caller reports the same error once more.
        ::SetLastError(error);
        return false;
    }
    return true;
}
