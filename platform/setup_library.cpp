#include "platform/setup_library.h"
#include <cstring>
#include "framework/seam.h"
#include "framework/system_library.h"

SetupApiTable g_SetupApi;
HMODULE g_hNewDevLib = nullptr;
HMODULE g_hSetupApiLib = nullptr;

namespace {

// Indexed by SetupLibrary: 0 is setupapi.dll, 1 is newdev.dll. A further library needs a larger
// array and its own case in Module and SetupLibraryName.
int g_references[2] = {};

// Every slot has its own function type, so each entry carries a small function that binds exactly
// its slot.
struct Entry {
    const char* name;
    SetupLibrary library;
    bool (*bind)(HMODULE, const char*);
};

// One token gives both the looked-up name and the table member: KV_ENTRY(SetupCloseInfFile,
// SetupApiDll) passes "SetupCloseInfFile" together with g_SetupApi.SetupCloseInfFile.
#define KV_ENTRY(name, library) \
    { #name, library, [](HMODULE module, const char* entry) { return BindEntry(g_SetupApi.name, module, entry); } }

// In table order.
const Entry kEntries[] = {
    KV_ENTRY(SetupDiGetClassDevsA, SetupApiDll),
    KV_ENTRY(SetupDiEnumDeviceInfo, SetupApiDll),
    KV_ENTRY(SetupDiGetDeviceRegistryPropertyA, SetupApiDll),
    KV_ENTRY(SetupDiDestroyDeviceInfoList, SetupApiDll),
    KV_ENTRY(UpdateDriverForPlugAndPlayDevicesA, NewDevDll),
    KV_ENTRY(CM_Locate_DevNodeA, SetupApiDll),
    KV_ENTRY(CM_Reenumerate_DevNode, SetupApiDll),
    KV_ENTRY(CM_Get_DevNode_Status, SetupApiDll),
    KV_ENTRY(SetupDiSetDeviceRegistryPropertyA, SetupApiDll),
    KV_ENTRY(SetupCopyOEMInfA, SetupApiDll),
    KV_ENTRY(SetupGetStringFieldA, SetupApiDll),
    KV_ENTRY(SetupFindNextLine, SetupApiDll),
    KV_ENTRY(SetupOpenInfFileA, SetupApiDll),
    KV_ENTRY(SetupCloseInfFile, SetupApiDll),
    KV_ENTRY(SetupFindFirstLineA, SetupApiDll),
    KV_ENTRY(SetupDiCreateDeviceInfoList, SetupApiDll),
    KV_ENTRY(SetupDiCreateDeviceInfoA, SetupApiDll),
    KV_ENTRY(SetupDiCallClassInstaller, SetupApiDll),
    KV_ENTRY(SetupDiGetINFClassA, SetupApiDll),
    KV_ENTRY(SetupDiClassGuidsFromNameA, SetupApiDll),
    KV_ENTRY(SetupDiSetClassInstallParamsA, SetupApiDll),
    KV_ENTRY(SetupDiGetDeviceInstallParamsA, SetupApiDll),
    KV_ENTRY(SetupInstallFilesFromInfSectionA, SetupApiDll),
    KV_ENTRY(SetupCommitFileQueueA, SetupApiDll),
    KV_ENTRY(SetupOpenFileQueue, SetupApiDll),
    KV_ENTRY(SetupCloseFileQueue, SetupApiDll),
    KV_ENTRY(SetupInitDefaultQueueCallback, SetupApiDll),
    KV_ENTRY(SetupDefaultQueueCallbackA, SetupApiDll),
    KV_ENTRY(SetupTermDefaultQueueCallback, SetupApiDll),
    KV_ENTRY(SetupDiEnumDeviceInterfaces, SetupApiDll),
    KV_ENTRY(SetupDiGetDeviceInterfaceDetailA, SetupApiDll),
    KV_ENTRY(SetupDiGetDeviceInstanceIdA, SetupApiDll),
    KV_ENTRY(SetupDiSetDeviceInstallParamsA, SetupApiDll),
    KV_ENTRY(SetupSetNonInteractiveMode, SetupApiDll),
    KV_ENTRY(SetupPromptReboot, SetupApiDll),
};
#undef KV_ENTRY

// This compares only the counts. Slot also relies on the order, so a new entry must stand at the
// same position in kEntries and in SetupApiTable.
static_assert(sizeof kEntries / sizeof kEntries[0] == sizeof(SetupApiTable) / sizeof(void*),
              "every slot of the table is looked up");

HMODULE& Module(SetupLibrary library)
{
    return library == NewDevDll ? g_hNewDevLib : g_hSetupApiLib;
}

bool IsRequired(const SetupBindingNeeds& needs, const Entry& entry)
{
    // Compared as text, because a caller's string need not share its address with the one in
    // kEntries.
    for (const char* name : needs.required)
        if (std::strcmp(name, entry.name) == 0) return true;
    return false;
}

bool Contains(const std::vector<SetupLibrary>& libraries, SetupLibrary library)
{
    for (SetupLibrary l : libraries)
        if (l == library) return true;
    return false;
}

// A slot read as a plain pointer, to tell whether it is filled.
const void* Slot(const Entry& entry)
{
    // The position comes from the address, so `entry` must refer to an element of kEntries itself,
    // not to a copy. SetupDiEnumDeviceInfo is element 1 and reads the second slot.
    const size_t index = static_cast<size_t>(&entry - kEntries);
    return reinterpret_cast<const void* const*>(&g_SetupApi)[index];
}

// The entries of the libraries this call loaded are looked up: the required
// group, then the rest. A required entry of a library that was already bound
// must have been found then.
bool LookUp(const SetupBindingNeeds& needs, const std::vector<SetupLibrary>& loaded, SetupBindingFailure& failure)
{
    for (const bool requiredGroup : { true, false }) {
        for (const Entry& entry : kEntries) {
            const bool required = IsRequired(needs, entry);
            if (required != requiredGroup) continue;
            if (Contains(loaded, entry.library)) {
                // A missing optional entry does not fail the binding; whoever calls it must check
                // its slot first.
                if (!entry.bind(Module(entry.library), entry.name) && required) {
                    failure = { SetupLibraryName(entry.library), entry.name, ::GetLastError() };
                    return false;
                }
            } else if (required && Contains(needs.libraries, entry.library) && !Slot(entry)) {
                // No lookup runs for a library bound earlier, so the system has no error to report
                // and the code is given here. This happens when the first user did not require the
                // entry and it was not found.
                failure = { SetupLibraryName(entry.library), entry.name, ERROR_PROC_NOT_FOUND };
                return false;
            }
        }
    }
    return true;
}

// Clears the module handles but not the slots of g_SetupApi, which must not be called after this.
// The next load looks the entries up again.
void Unload(const std::vector<SetupLibrary>& loaded)
{
    for (SetupLibrary library : loaded) {
        g_Win.FreeLibrary(Module(library));
        Module(library) = nullptr;
    }
}

} // namespace

const char* SetupLibraryName(SetupLibrary library)
{
    return library == NewDevDll ? "newdev.dll" : "setupapi.dll";
}

bool BindSetupLibraries(const SetupBindingNeeds& needs, SetupBindingFailure& failure)
{
    std::vector<SetupLibrary> loaded;
    for (SetupLibrary library : needs.libraries) {
        // The count is still 0 for a library loaded a moment ago in this loop, so the second test
        // keeps a repeated name from loading it twice.
        if (g_references[library] != 0 || Contains(loaded, library)) continue;
        const HMODULE module = LoadSystemLibrary(SetupLibraryName(library));
        if (!module) {
            // The error is read before Unload, whose FreeLibrary calls could replace it.
            failure = { SetupLibraryName(library), nullptr, ::GetLastError() };
            Unload(loaded);
            return false;
        }
        // Stored before LookUp, because both LookUp and Unload find the handle through Module.
        Module(library) = module;
        loaded.push_back(library);
    }
    if (!LookUp(needs, loaded, failure)) {
        Unload(loaded);
        return false;
    }
    // A library listed twice counts twice, and a release with the same list takes both references
    // back.
    for (SetupLibrary library : needs.libraries) ++g_references[library];
    return true;
}

void ReleaseSetupLibraries(const SetupBindingNeeds& needs)
{
    for (SetupLibrary library : needs.libraries) {
        if (g_references[library] <= 0) continue;
        // With two users the first release goes from 2 to 1 and keeps the library; the second
        // reaches 0 and unloads it.
        if (--g_references[library] == 0) Unload({ library });
    }
}

int SetupLibraryReferences(SetupLibrary library)
{
    return g_references[library];
}
