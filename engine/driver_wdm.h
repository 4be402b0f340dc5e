#pragma once
// A Plug and Play driver installed from an INF file: every action walks the
// hardware ids that the INF's models name and runs one step for each.
#include <windows.h>
#include <setupapi.h>
#include "engine/ccstring.h"
#include "engine/driver.h"

class CDriverWDM : public CDriver {
public:
    explicit CDriverWDM(const char* infFile = nullptr);
    ~CDriverWDM() override;

    bool Init() override;
    int Install() override;
    int Uninstall() override;
    int Enable() override;
    int Disable() override;
    int Update() override;

    // One step per hardware id; false stops the walk.
    using HardwareIdStep = bool (CDriverWDM::*)(const CCString& hid);
    int ForEachHardwareId(HardwareIdStep step);
    static bool GetInfField(PINFCONTEXT line, DWORD index, CCString& out);

    bool InstallHardwareId(const CCString& hid);
    bool UpdateHardwareId(const CCString& hid);
    bool UninstallHardwareId(const CCString& hid);
    bool EnableHardwareId(const CCString& hid);
    bool DisableHardwareId(const CCString& hid);

    CCString m_sInfFile;
    CCString m_sClassName;
    GUID m_ClassGuid = {};

private:
    // Whether Init took a reference on the setup-library binding.
    bool m_bBound = false;
};
