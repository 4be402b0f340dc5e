#include "engine/driver_store.h"
#include "engine/engine_output.h"
#include "engine/setup_binding.h"
#include "framework/seam.h"

namespace {
using UninstallOemInfFn = decltype(&::SetupUninstallOEMInfA);
}

DWORD UninstallFromDriverStore(const std::string& copyName)
{
    SetupBindingHold binding;
    if (!binding.Bound()) return ERROR_MOD_NOT_FOUND;
    const FARPROC entry = g_Win.GetProcAddress(g_hSetupApiLib, "SetupUninstallOEMInfA");
    if (!entry) return ERROR_PROC_NOT_FOUND;
    const auto uninstall = reinterpret_cast<UninstallOemInfFn>(reinterpret_cast<void*>(entry));
    if (uninstall(copyName.c_str(), SUOI_FORCEDELETE, nullptr)) return ERROR_SUCCESS;
    const DWORD error = ::GetLastError();
    AppendEngineError("Error uninstalling %s from the driver store: %s\n", copyName.c_str(), ErrorText(error).c_str());
    return error;
}
