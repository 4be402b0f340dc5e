/*
 * Lets code written against the Windows SetupAPI compile on the host: constants, structures and
 * prototypes, with no bodies behind them. A device list runs from SetupDiGetClassDevsA through the
 * enumeration and property calls to SetupDiDestroyDeviceInfoList, and an INF from
 * SetupOpenInfFileA through the line lookups to SetupCloseInfFile. The functions have C++ linkage,
 * so a fake whose parameter types differ is merely another overload, and the call stays unresolved
 * at link time.
 */
#pragma once
#include "cfgmgr32.h"
#include "win_types.h"

#define DIGCF_PRESENT 0x02
#define DIGCF_ALLCLASSES 0x04
/* Property numbers, one per call, unlike the DIGCF values above, which are bits: 0x02 | 0x04 =
   0x06 asks for present devices of all classes. */
#define SPDRP_HARDWAREID 0x01
#define SPDRP_CONFIGFLAGS 0x0A
#define DICS_ENABLE 1
#define DICS_DISABLE 2

struct SP_DEVINFO_DATA {
    DWORD cbSize;
    GUID ClassGuid;
    DWORD DevInst;
    UINT_PTR Reserved;
};
typedef SP_DEVINFO_DATA* PSP_DEVINFO_DATA;
struct SP_DEVICE_INTERFACE_DATA {
    DWORD cbSize;
    GUID InterfaceClassGuid;
    DWORD Flags;
    UINT_PTR Reserved;
};
typedef SP_DEVICE_INTERFACE_DATA* PSP_DEVICE_INTERFACE_DATA;
/* DevicePath is the start of a text that runs on past the structure, so callers allocate more than
   its size. As in Windows, cbSize holds the size of the fixed structure, not of that allocation.
   On the host the path starts at offset 4, although sizeof is 8 because of padding. */
struct SP_DEVICE_INTERFACE_DETAIL_DATA_A {
    DWORD cbSize;
    CHAR DevicePath[1];
};
typedef SP_DEVICE_INTERFACE_DETAIL_DATA_A* PSP_DEVICE_INTERFACE_DETAIL_DATA_A;
struct INFCONTEXT {
    PVOID Inf, CurrentInf;
    UINT Section, Line;
};
typedef INFCONTEXT* PINFCONTEXT;
struct SP_CLASSINSTALL_HEADER {
    DWORD cbSize;
    UINT InstallFunction;
};
typedef SP_CLASSINSTALL_HEADER* PSP_CLASSINSTALL_HEADER;
struct SP_DEVINSTALL_PARAMS_A {
    DWORD cbSize, Flags, FlagsEx;
};
typedef SP_DEVINSTALL_PARAMS_A* PSP_DEVINSTALL_PARAMS_A;
typedef UINT (*PSP_FILE_CALLBACK_A)(PVOID context, UINT notification, UINT_PTR param1, UINT_PTR param2);

/* Failure is INVALID_HANDLE_VALUE in Windows, not null, so a fake that models failure must return
   that. SetupOpenInfFileA and SetupOpenFileQueue follow the same rule. */
HDEVINFO SetupDiGetClassDevsA(const GUID* classGuid, PCSTR enumerator, HWND parent, DWORD flags);
BOOL SetupDiEnumDeviceInfo(HDEVINFO list, DWORD index, PSP_DEVINFO_DATA device);
/* Windows answers a buffer that is too small with FALSE, ERROR_INSUFFICIENT_BUFFER and the needed
   byte count in required. A hardware id property is a list of null-terminated strings, closed by
   one more null. */
BOOL SetupDiGetDeviceRegistryPropertyA(HDEVINFO list, PSP_DEVINFO_DATA device, DWORD property, PDWORD type,
                                       PBYTE buffer, DWORD size, PDWORD required);
BOOL SetupDiSetDeviceRegistryPropertyA(HDEVINFO list, PSP_DEVINFO_DATA device, DWORD property, const BYTE* buffer,
                                       DWORD size);
BOOL SetupDiDestroyDeviceInfoList(HDEVINFO list);
BOOL SetupDiEnumDeviceInterfaces(HDEVINFO list, PSP_DEVINFO_DATA device, const GUID* guid, DWORD index,
                                 PSP_DEVICE_INTERFACE_DATA data);
BOOL SetupDiGetDeviceInterfaceDetailA(HDEVINFO list, PSP_DEVICE_INTERFACE_DATA data,
                                      PSP_DEVICE_INTERFACE_DETAIL_DATA_A detail, DWORD size, PDWORD required,
                                      PSP_DEVINFO_DATA device);
BOOL SetupCopyOEMInfA(PCSTR source, PCSTR mediaLocation, DWORD mediaType, DWORD style, PSTR destination,
                      DWORD destinationSize, PDWORD required, PSTR* component);
BOOL SetupGetStringFieldA(PINFCONTEXT context, DWORD index, PSTR buffer, DWORD size, PDWORD required);
BOOL SetupFindNextLine(PINFCONTEXT in, PINFCONTEXT out);
HINF SetupOpenInfFileA(PCSTR name, PCSTR infClass, DWORD style, UINT* errorLine);
void SetupCloseInfFile(HINF inf);
BOOL SetupFindFirstLineA(HINF inf, PCSTR section, PCSTR key, PINFCONTEXT context);
HDEVINFO SetupDiCreateDeviceInfoList(const GUID* classGuid, HWND parent);
BOOL SetupDiCreateDeviceInfoA(HDEVINFO list, PCSTR name, const GUID* classGuid, PCSTR description, HWND parent,
                              DWORD flags, PSP_DEVINFO_DATA device);
BOOL SetupDiCallClassInstaller(UINT function, HDEVINFO list, PSP_DEVINFO_DATA device);
BOOL SetupDiGetINFClassA(PCSTR inf, LPGUID classGuid, PSTR className, DWORD size, PDWORD required);
BOOL SetupDiClassGuidsFromNameA(PCSTR name, LPGUID list, DWORD size, PDWORD required);
BOOL SetupDiSetClassInstallParamsA(HDEVINFO list, PSP_DEVINFO_DATA device, PSP_CLASSINSTALL_HEADER params,
                                   DWORD size);
BOOL SetupDiGetDeviceInstallParamsA(HDEVINFO list, PSP_DEVINFO_DATA device, PSP_DEVINSTALL_PARAMS_A params);
BOOL SetupDiGetDeviceInstanceIdA(HDEVINFO list, PSP_DEVINFO_DATA device, PSTR id, DWORD size, PDWORD required);
BOOL SetupInstallFilesFromInfSectionA(HINF inf, HINF layout, HSPFILEQ queue, PCSTR section, PCSTR sourcePath,
                                      UINT flags);
BOOL SetupCommitFileQueueA(HWND owner, HSPFILEQ queue, PSP_FILE_CALLBACK_A callback, PVOID context);
HSPFILEQ SetupOpenFileQueue();
BOOL SetupCloseFileQueue(HSPFILEQ queue);
/* The returned context goes to SetupCommitFileQueueA together with SetupDefaultQueueCallbackA, and
   is released by SetupTermDefaultQueueCallback only after the commit, since the callback uses it
   throughout. */
PVOID SetupInitDefaultQueueCallback(HWND owner);
UINT SetupDefaultQueueCallbackA(PVOID context, UINT notification, UINT_PTR param1, UINT_PTR param2);
void SetupTermDefaultQueueCallback(PVOID context);
BOOL SetupDiSetDeviceInstallParamsA(HDEVINFO list, PSP_DEVINFO_DATA device, PSP_DEVINSTALL_PARAMS_A params);
BOOL SetupSetNonInteractiveMode(BOOL nonInteractive);
int SetupPromptReboot(HSPFILEQ queue, HWND owner, BOOL scanOnly);
