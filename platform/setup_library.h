#pragma once
// setupapi.dll and newdev.dll, bound at run time from the Windows system folder
// and shared by the whole process. Each library is loaded by the first binding
// that needs it and released by the last; its entries are looked up when it is
// loaded. The program calls them only through g_SetupApi, which tests may fill
// with their own functions while a binding holds the library.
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
#include <vector>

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
    // The logger check's device-interface enumeration.
    decltype(&::SetupDiEnumDeviceInterfaces) SetupDiEnumDeviceInterfaces;
    decltype(&::SetupDiGetDeviceInterfaceDetailA) SetupDiGetDeviceInterfaceDetailA;
    // The names of the devices the removal takes off.
    decltype(&::SetupDiGetDeviceInstanceIdA) SetupDiGetDeviceInstanceIdA;
    // What keeps a silent engine from waiting on a box: DI_QUIETINSTALL in a
    // device's install parameters, and the whole library's non-interactive
    // mode (Windows XP and later; null where missing).
    decltype(&::SetupDiSetDeviceInstallParamsA) SetupDiSetDeviceInstallParamsA;
    decltype(&::SetupSetNonInteractiveMode) SetupSetNonInteractiveMode;
    // A file queue's answer whether Windows must restart, asked without a box.
    decltype(&::SetupPromptReboot) SetupPromptReboot;
};

// A slot is valid while its library is bound.
extern SetupApiTable g_SetupApi;
// The module handles, null while a library is not loaded.
extern HMODULE g_hNewDevLib;
extern HMODULE g_hSetupApiLib;

enum SetupLibrary { SetupApiDll, NewDevDll };

// The file name of a library ("setupapi.dll", "newdev.dll").
const char* SetupLibraryName(SetupLibrary library);

// What one user of the binding needs: its libraries, in the order they are
// loaded and released, and the entries without which it cannot work.
struct SetupBindingNeeds {
    std::vector<SetupLibrary> libraries;
    std::vector<const char*> required;
};

// Why a binding failed: the library that did not load (entry null), or the
// required entry missing from it; the system error code of that step.
struct SetupBindingFailure {
    const char* library = nullptr;
    const char* entry = nullptr;
    DWORD error = ERROR_SUCCESS;
};

// Takes one reference on each library of `needs`. A library not loaded yet is
// loaded by its full system path and its entries are looked up: the required
// ones first, then the others, each group in table order. On failure nothing
// of this call stays held (whatever it loaded is released in library order),
// `failure` says why, and the answer is false.
bool BindSetupLibraries(const SetupBindingNeeds& needs, SetupBindingFailure& failure);
// Drops one reference on each library of `needs`, in their order; the last
// reference releases a library. A library without references is left alone.
void ReleaseSetupLibraries(const SetupBindingNeeds& needs);
// The references held on a library.
int SetupLibraryReferences(SetupLibrary library);
