#pragma once
// setupapi.dll and newdev.dll, loaded at run time and shared by the whole
// process with a reference count. The engine calls them only through
// g_SetupApi, which tests may fill with their own functions while bound.
#include <windows.h>
#include <setupapi.h>
#include <cfgmgr32.h>
// newdev.dll first ships with Windows 2000; it is bound at run time, so the
// program still loads on older Windows. Its header declares the entry point
// only for a WINVER of Windows 2000 or later.
#pragma push_macro("WINVER")
#undef WINVER
#define WINVER 0x0500
#include <newdev.h>
#pragma pop_macro("WINVER")

struct SetupApiTable {
    decltype(&::SetupDiGetClassDevsA) SetupDiGetClassDevsA;
    decltype(&::SetupDiEnumDeviceInfo) SetupDiEnumDeviceInfo;
    decltype(&::SetupDiGetDeviceRegistryPropertyA) SetupDiGetDeviceRegistryPropertyA;
    decltype(&::SetupDiDestroyDeviceInfoList) SetupDiDestroyDeviceInfoList;
    decltype(&::UpdateDriverForPlugAndPlayDevicesA) UpdateDriverForPlugAndPlayDevicesA;
    decltype(&::CM_Locate_DevNodeA) CM_Locate_DevNodeA;
    decltype(&::CM_Reenumerate_DevNode) CM_Reenumerate_DevNode;
    decltype(&::CM_Get_DevNode_Status) CM_Get_DevNode_Status;
    decltype(&::SetupDiSetDeviceRegistryPropertyA) SetupDiSetDeviceRegistryPropertyA;
    decltype(&::SetupCopyOEMInfA) SetupCopyOEMInfA;
    decltype(&::SetupGetStringFieldA) SetupGetStringFieldA;
    decltype(&::SetupFindNextLine) SetupFindNextLine;
    decltype(&::SetupOpenInfFileA) SetupOpenInfFileA;
    decltype(&::SetupCloseInfFile) SetupCloseInfFile;
    decltype(&::SetupFindFirstLineA) SetupFindFirstLineA;
    decltype(&::SetupDiCreateDeviceInfoList) SetupDiCreateDeviceInfoList;
    decltype(&::SetupDiCreateDeviceInfoA) SetupDiCreateDeviceInfoA;
    decltype(&::SetupDiCallClassInstaller) SetupDiCallClassInstaller;
    decltype(&::SetupDiGetINFClassA) SetupDiGetINFClassA;
    decltype(&::SetupDiClassGuidsFromNameA) SetupDiClassGuidsFromNameA;
    decltype(&::SetupDiSetClassInstallParamsA) SetupDiSetClassInstallParamsA;
    decltype(&::SetupDiGetDeviceInstallParamsA) SetupDiGetDeviceInstallParamsA;
    decltype(&::SetupInstallFilesFromInfSectionA) SetupInstallFilesFromInfSectionA;
    decltype(&::SetupCommitFileQueueA) SetupCommitFileQueueA;
    decltype(&::SetupOpenFileQueue) SetupOpenFileQueue;
    decltype(&::SetupCloseFileQueue) SetupCloseFileQueue;
    decltype(&::SetupInitDefaultQueueCallback) SetupInitDefaultQueueCallback;
    decltype(&::SetupDefaultQueueCallbackA) SetupDefaultQueueCallbackA;
    decltype(&::SetupTermDefaultQueueCallback) SetupTermDefaultQueueCallback;
};

// Valid while g_nSetupLibRefs is above 0.
extern SetupApiTable g_SetupApi;
extern int g_nSetupLibRefs;
extern HMODULE g_hNewDevLib;
extern HMODULE g_hSetupApiLib;

// Takes one reference; the first one loads both libraries and fills the table.
// Failures go to the engine error text.
bool LoadSetupLibraries();
// Drops one reference; the last one unloads both libraries.
void FreeSetupLibraries();
