#pragma once
// What is already installed: 0 nothing, 1 the driver completely, 2 parts of a driver.
#include <windows.h>
#include <string>
#include "framework/object.h"

class CTest_Vexo_USB_2008_Install : public CObject {
    DECLARE_DYNAMIC(CTest_Vexo_USB_2008_Install)
public:
    BYTE GetInstalledState();
    void InitFolders();
    BYTE FindInfWithIds(const std::string& pattern);
    BYTE MatchHardwareIds(const BYTE* buffer, DWORD length);
    int DriverSysExists();
    int DriverSys64Exists();

    std::string m_strInfDir;
    std::string m_strDriversDir;
    char m_szWinDir[256] = {};
};

int EnumKeyExists(int n);
int RegKeyExists(HKEY root, const char* key);
