#include "engine/setup_binding.h"
#include "engine/engine_output.h"

int g_nSetupLibRefs = 0;

namespace {
const SetupBindingNeeds kEngineNeeds = {
    { NewDevDll, SetupApiDll },
    { "SetupDiGetClassDevsA", "SetupDiEnumDeviceInfo", "SetupDiGetDeviceRegistryPropertyA",
      "SetupDiDestroyDeviceInfoList" },
};
}

bool LoadSetupLibraries()
{
    if (g_nSetupLibRefs != 0) {
        ++g_nSetupLibRefs;
        return true;
    }
    SetupBindingFailure failure;
    if (!BindSetupLibraries(kEngineNeeds, failure)) {
        if (failure.entry)
            AppendEngineError("Cannot find the function %s in %s: %s\n", failure.entry, failure.library,
                              ErrorText(failure.error).c_str());
        else
            AppendEngineError("Cannot load library %s: %s\n", failure.library, ErrorText(failure.error).c_str());
        return false;
    }
    g_nSetupLibRefs = 1;
    // A silent engine's setup library shows no box at all, where Windows
    // offers the switch (XP and later); it answers the call that would have
    // asked with a failure instead. It holds until the library is unloaded.
    if (g_bSilent && g_SetupApi.SetupSetNonInteractiveMode) g_SetupApi.SetupSetNonInteractiveMode(TRUE);
    return true;
}

void FreeSetupLibraries()
{
    // An unmatched release must not leave a negative count that a later load
    // would take for a binding.
    if (g_nSetupLibRefs <= 0) return;
    if (--g_nSetupLibRefs == 0) ReleaseSetupLibraries(kEngineNeeds);
}
