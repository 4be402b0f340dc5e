#include "engine/device_ops.h"
#include <string>
#include "engine/engine_main.h"
#include "engine/engine_output.h"
#include "engine/setup_binding.h"
#include "engine/signature_errors.h"
#include "framework/seam.h"
#include "platform/process_kind.h"

namespace {
// One more reference on the binding for the length of a driver update.
class BindingReference {
public:
    BindingReference() : m_bHeld(LoadSetupLibraries()) {}
    ~BindingReference() { if (m_bHeld) FreeSetupLibraries(); }
    BindingReference(const BindingReference&) = delete;
    BindingReference& operator=(const BindingReference&) = delete;
    bool Held() const { return m_bHeld; }
private:
    bool m_bHeld;
};

// Whether the driver update counts as done; failures go to the engine error text.
// `staged`: the INF copy is in the INF folder, for Windows to install later.
bool UpdateAnswer(const char* hid, const std::string& inf, BOOL updated, bool staged)
{
    if (updated) return true;
    const DWORD error = ::GetLastError();
    if (error == ERROR_NO_SUCH_DEVINST) {
        AppendEngineError("Warning: the device (hid:%s) is not plugged-in.\n", hid);
        return true;
    }
    // What 64-bit Windows answers every 32-bit caller: with the INF copy
    // staged, Windows installs it when the device is next plugged in. Without
    // it nothing is installed, and a native program never gets this answer.
    if (error == ERROR_IN_WOW64 && staged && RunsUnderWow64()) return true;
    if (error == ERROR_REQUIRES_INTERACTIVE_WINDOWSTATION && g_bSilent) {
        AppendEngineError("Error updating the driver (hid:%s): Windows needed an answer from the user, "
                          "which a silent installation cannot give: %s\n",
                          hid, ErrorText(error).c_str());
        return false;
    }
    AppendEngineError("Error updating the driver (hid:%s) with the INF file: %s\n", hid, ErrorText(error).c_str());
    RefusedForSignature(error, inf.c_str());
    return false;
}

// The devices with this hardware id get the driver of the INF. A silent
// engine's update must not wait for a box nobody answers: where Windows
// would ask, it fails instead.
bool UpdatePresentDevices(const char* hid, const std::string& inf, bool staged)
{
    BOOL restart = FALSE;
    const DWORD flags = INSTALLFLAG_FORCE | (g_bSilent ? INSTALLFLAG_NONINTERACTIVE : 0);
    const BOOL updated = g_SetupApi.UpdateDriverForPlugAndPlayDevicesA(nullptr, hid, inf.c_str(), flags, &restart);
    const bool result = UpdateAnswer(hid, inf, updated, staged);
    if (result && restart) g_bRebootRequired = true;
    // A 32-bit program on 64-bit Windows: the setup library either refused the
    // update, leaving it to Windows at the next plug-in, or copied the files
    // where WOW64 redirects them. The 64-bit kernel loads the driver from the
    // native drivers folder, so that is where the files must be.
    if (result && RunsUnderWow64()) return InstallDriverFiles(inf.c_str());
    return result;
}

// No device carries the id yet: make Windows look for new hardware.
bool ReenumerateDevices()
{
    DEVINST root = 0;
    if (g_SetupApi.CM_Locate_DevNodeA(&root, nullptr, CM_LOCATE_DEVNODE_NORMAL) != CR_SUCCESS) {
        AppendEngineError("Cannot locate top device: %s\n", LastErrorText().c_str());
        return false;
    }
    const CONFIGRET result = g_SetupApi.CM_Reenumerate_DevNode(root, CM_REENUMERATE_SYNCHRONOUS);
    if (result == CR_SUCCESS) return true;
    if (result == CR_ACCESS_DENIED)
        AppendEngineError("You must have administrative privileges to run this install  (CR_ERRCODE %d)\n",
                          static_cast<int>(result));
    else
        AppendEngineError("Cannot reenumerate device tree (CR_ERRCODE %d)\n", static_cast<int>(result));
    return false;
}

// Stages the INF copy; whether it is in the INF folder. `refused`: Windows
// does not trust the package's signature.
bool CopyInfFor(const char* hid, const std::string& inf, bool& refused)
{
    refused = false;
    if (CopyInfToInfDir(inf.c_str())) return true;
    const DWORD error = ::GetLastError();
    AppendEngineError("Warning: cannot copy the INF file for device (hid:%s): %s\n", hid, ErrorText(error).c_str());
    refused = RefusedForSignature(error, inf.c_str());
    return false;
}

enum class Presence { Present, Unknown, Refused };

// Windows 2000 tells about a known but unplugged device: the user may plug it
// in. A silent engine cannot ask, and the update fails with the reason.
Presence PresentAfterPrompt(const char* hid)
{
    WORD notPresent = 0;
    if (!ExistsDeviceInfoEx(hid, notPresent)) return Presence::Unknown;
    if (notPresent && g_bSilent) {
        AppendEngineError("The device (hid:%s) is not plugged in, and a silent installation cannot ask for it.\n",
                          hid);
        return Presence::Refused;
    }
    while (notPresent) {
        if (g_Win.MessageBoxA(nullptr, "Plug in the Device and then Click on \"OK\" button",
                              "The Device is not plugged in", MB_OKCANCEL | MB_ICONWARNING) != IDOK)
            break;
        notPresent = 0;
        if (!ExistsDeviceInfoEx(hid, notPresent)) return Presence::Unknown;
    }
    return Presence::Present;
}
}

bool UpdateDeviceDriver(const char* hid, const char* infPath)
{
    const std::string inf = WithBackslashes(infPath);
    BindingReference binding;
    if (!binding.Held()) return false;
    bool refused = false;
    const bool staged = CopyInfFor(hid, inf, refused);
    // Neither the update nor a later plug-in would install a refused package.
    if (refused) return false;
    return ExistsDeviceInfo(hid) ? UpdatePresentDevices(hid, inf, staged) : ReenumerateDevices();
}

bool UpdateDeviceDriverEx(const char* hid, const char* infPath)
{
    const std::string inf = WithBackslashes(infPath);
    BindingReference binding;
    if (!binding.Held()) return false;
    bool refused = false;
    const bool staged = CopyInfFor(hid, inf, refused);
    if (refused) return false;
    switch (PresentAfterPrompt(hid)) {
    case Presence::Present: return UpdatePresentDevices(hid, inf, staged);
    case Presence::Unknown: return ReenumerateDevices();
    default: return false;
    }
}
