#include "engine/cpu_features.h"
#include <windows.h>
#include "framework/seam.h"

bool ProcessorHasSse2()
{
    // Asked by name: a Windows without the question takes the plain code.
    static const bool has = [] {
        using FeatureFn = BOOL(WINAPI*)(DWORD);
        const FARPROC query = g_Win.GetProcAddress(::GetModuleHandleA("kernel32.dll"), "IsProcessorFeaturePresent");
        return query && reinterpret_cast<FeatureFn>(reinterpret_cast<void*>(query))(PF_XMMI64_INSTRUCTIONS_AVAILABLE);
    }();
    return has;
}
