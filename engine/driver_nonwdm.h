#pragma once
// Drivers that Windows runs as a named service (NT) or as a VxD (Windows 95).
#include <windows.h>
#include <winsvc.h>
#include "engine/ccstring.h"
#include "engine/driver.h"
#include "engine/seam_handles.h"

class CDriverNonWDM : public CDriver {
public:
    CDriverNonWDM(const char* name, const char* fileName, int startup);

    // Stop a loaded Ostrand (or else create), then start.
    int Install() override;
    // Stop, then delete.
    int Uninstall() override;

    CCString m_sName;
    CCString m_sFileName;
    int m_nStartup;
    CCString m_sPath;
};

// A kernel-driver service, controlled through the service control manager.
class CDriverNT4 : public CDriverNonWDM {
public:
    CDriverNT4(const char* name, const char* fileName, int startup);

    bool Init() override;
    int Create() override;
    int Delete() override;
    int Start() override;
    int Stop() override;

    SeamServiceHandle m_hSCManager;
};

// A VxD, registered for static loading and loaded through the VxD loader.
class CDriverVXD : public CDriverNonWDM {
public:
    CDriverVXD(const char* name, const char* fileName, int startup);

    bool Init() override;
    int Create() override;
    int Delete() override;
    int Start() override;
    int Stop() override;

    ScopedHandle m_hVxdLdr;
};
