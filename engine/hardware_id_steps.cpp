#include "engine/device_ops.h"
#include "engine/driver_wdm.h"
#include "engine/engine_main.h"
#include "engine/engine_output.h"
#include "engine/ostrand.h"

namespace {
bool IsOstrandDevice(const CCString& hid)
{
    return hid == kOstrandHardwareId;
}

// The device operations collect their failures in the engine error text; the
// whole text is shown, earlier warnings of the process included.
void ShowEngineError()
{
    ReportError("%s", GetEngineErrorText().c_str());
}
}

bool CDriverWDM::InstallHardwareId(const CCString& hid)
{
    if (IsOstrandDevice(hid)) {
        if (!CheckOstrandBusy()) {
            // Ostrand stays loaded: put the new files in place for the next start of Windows.
            g_bRebootRequired = true;
            if (InstallDriverFiles(m_sInfFile.c_str())) return true;
            ShowEngineError();
            return false;
        }
        if (!ExistsDeviceInfo(hid.c_str()) && !CreateRootDevice(hid.c_str(), m_sClassName.c_str(), m_ClassGuid)) {
            ShowEngineError();
            return false;
        }
    }
    if (UpdateDeviceDriver(hid.c_str(), m_sInfFile.c_str())) return true;
    ShowEngineError();
    // A half-installed root device must not stay behind.
    if (IsOstrandDevice(hid)) RemoveDevice(hid.c_str());
    return false;
}

bool CDriverWDM::UpdateHardwareId(const CCString& hid)
{
    if (UpdateDeviceDriverEx(hid.c_str(), m_sInfFile.c_str())) return true;
    ShowEngineError();
    if (IsOstrandDevice(hid)) RemoveDevice(hid.c_str());
    return false;
}

bool CDriverWDM::UninstallHardwareId(const CCString& hid)
{
    if (IsOstrandDevice(hid) && !CheckOstrandBusy()) {
        // Ostrand stays loaded until Windows restarts; only then can it go.
        g_bRebootRequired = true;
        return false;
    }
    DeleteInfCopy(m_sInfFile.c_str());
    RemoveDevice(hid.c_str());
    return true;
}

bool CDriverWDM::EnableHardwareId(const CCString& hid)
{
    if (ChangeDeviceState(hid.c_str(), DICS_ENABLE)) return true;
    ShowEngineError();
    return false;
}

bool CDriverWDM::DisableHardwareId(const CCString& hid)
{
    if (IsOstrandDevice(hid) && !CheckOstrandBusy()) return false;
    if (ChangeDeviceState(hid.c_str(), DICS_DISABLE)) return true;
    ShowEngineError();
    return false;
}
