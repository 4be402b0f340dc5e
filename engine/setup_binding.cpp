#include "engine/setup_binding.h"
#include <string>
#include "engine/engine_output.h"
#include "framework/seam.h"

SetupApiTable g_SetupApi;
int g_nSetupLibRefs = 0;
HMODULE g_hNewDevLib = nullptr;
HMODULE g_hSetupApiLib = nullptr;

namespace {
enum Library { SetupApiDll, NewDevDll };

struct Entry {
    const char* name;
    Library library;
    bool required;
    void (*store)(FARPROC);
};

template <class F>
void Store(F& slot, FARPROC proc)
{
    slot = reinterpret_cast<F>(reinterpret_cast<void (*)()>(proc));
}

#define KV_ENTRY(name, library, required) \
    { #name, library, required, [](FARPROC p) { Store(g_SetupApi.name, p); } }

// In the order they are looked up; the required ones come first.
const Entry kEntries[] = {
    KV_ENTRY(SetupDiGetClassDevsA, SetupApiDll, true),
    KV_ENTRY(SetupDiEnumDeviceInfo, SetupApiDll, true),
    KV_ENTRY(SetupDiGetDeviceRegistryPropertyA, SetupApiDll, true),
    KV_ENTRY(SetupDiDestroyDeviceInfoList, SetupApiDll, true),
    KV_ENTRY(UpdateDriverForPlugAndPlayDevicesA, NewDevDll, false),
    KV_ENTRY(CM_Locate_DevNodeA, SetupApiDll, false),
    KV_ENTRY(CM_Reenumerate_DevNode, SetupApiDll, false),
    KV_ENTRY(CM_Get_DevNode_Status, SetupApiDll, false),
    KV_ENTRY(SetupDiSetDeviceRegistryPropertyA, SetupApiDll, false),
    KV_ENTRY(SetupCopyOEMInfA, SetupApiDll, false),
    KV_ENTRY(SetupGetStringFieldA, SetupApiDll, false),
    KV_ENTRY(SetupFindNextLine, SetupApiDll, false),
    KV_ENTRY(SetupOpenInfFileA, SetupApiDll, false),
    KV_ENTRY(SetupCloseInfFile, SetupApiDll, false),
    KV_ENTRY(SetupFindFirstLineA, SetupApiDll, false),
    KV_ENTRY(SetupDiCreateDeviceInfoList, SetupApiDll, false),
    KV_ENTRY(SetupDiCreateDeviceInfoA, SetupApiDll, false),
    KV_ENTRY(SetupDiCallClassInstaller, SetupApiDll, false),
    KV_ENTRY(SetupDiGetINFClassA, SetupApiDll, false),
    KV_ENTRY(SetupDiClassGuidsFromNameA, SetupApiDll, false),
    KV_ENTRY(SetupDiSetClassInstallParamsA, SetupApiDll, false),
    KV_ENTRY(SetupDiGetDeviceInstallParamsA, SetupApiDll, false),
    KV_ENTRY(SetupInstallFilesFromInfSectionA, SetupApiDll, false),
    KV_ENTRY(SetupCommitFileQueueA, SetupApiDll, false),
    KV_ENTRY(SetupOpenFileQueue, SetupApiDll, false),
    KV_ENTRY(SetupCloseFileQueue, SetupApiDll, false),
    KV_ENTRY(SetupInitDefaultQueueCallback, SetupApiDll, false),
    KV_ENTRY(SetupDefaultQueueCallbackA, SetupApiDll, false),
    KV_ENTRY(SetupTermDefaultQueueCallback, SetupApiDll, false),
};
#undef KV_ENTRY

static_assert(sizeof kEntries / sizeof kEntries[0] == sizeof(SetupApiTable) / sizeof(void*),
              "every slot of the table is looked up");

// Always from the Windows system folder: the program runs with administrator
// rights from wherever it was unpacked, and a library of the same name planted
// beside it must not be loaded.
HMODULE LoadSystemLibrary(const char* name)
{
    char folder[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    std::string path(folder);
    if (path.back() != '\\') path += '\\';
    path += name;
    return g_Win.LoadLibraryA(path.c_str());
}

void ReleaseLibraries()
{
    if (g_hNewDevLib) g_Win.FreeLibrary(g_hNewDevLib);
    if (g_hSetupApiLib) g_Win.FreeLibrary(g_hSetupApiLib);
    g_hNewDevLib = nullptr;
    g_hSetupApiLib = nullptr;
}

bool Fail()
{
    ReleaseLibraries();
    g_nSetupLibRefs = 0;
    return false;
}
}

bool LoadSetupLibraries()
{
    if (g_nSetupLibRefs != 0) {
        ++g_nSetupLibRefs;
        return true;
    }
    g_hNewDevLib = LoadSystemLibrary("newdev.dll");
    if (!g_hNewDevLib) {
        AppendEngineError("Cannot load library newdev.dll: %s\n", LastErrorText().c_str());
        return Fail();
    }
    g_hSetupApiLib = LoadSystemLibrary("setupapi.dll");
    if (!g_hSetupApiLib) {
        AppendEngineError("Cannot load library setupapi.dll: %s\n", LastErrorText().c_str());
        return Fail();
    }
    for (const Entry& entry : kEntries) {
        HMODULE module = entry.library == NewDevDll ? g_hNewDevLib : g_hSetupApiLib;
        FARPROC proc = g_Win.GetProcAddress(module, entry.name);
        if (entry.required && !proc) {
            AppendEngineError("Cannot find the function %s in %s: %s\n", entry.name, "setupapi.dll",
                              LastErrorText().c_str());
            return Fail();
        }
        entry.store(proc);
    }
    g_nSetupLibRefs = 1;
    return true;
}

void FreeSetupLibraries()
{
    // An unmatched release must not leave a negative count that a later load
    // would take for a binding.
    if (g_nSetupLibRefs <= 0) return;
    if (--g_nSetupLibRefs == 0) ReleaseLibraries();
}
