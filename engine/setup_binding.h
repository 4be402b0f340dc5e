#pragma once
// The engine's hold on the setup libraries (platform/setup_library.h): both
// setupapi.dll and newdev.dll, counted in references of its own. The engine
// calls them only through g_SetupApi.
#include "platform/setup_library.h"

// The engine's references; the table is valid for it while this is above 0.
extern int g_nSetupLibRefs;

// Takes one reference; the first one binds both libraries (newdev.dll first)
// and needs the four device-search entries. Failures go to the engine error text.
bool LoadSetupLibraries();
// Drops one reference; the last one releases both libraries.
void FreeSetupLibraries();

// One reference held for the length of a scope.
class SetupBindingHold {
public:
    SetupBindingHold() : m_bound(LoadSetupLibraries()) {}
    ~SetupBindingHold()
    {
        if (m_bound) FreeSetupLibraries();
    }
    SetupBindingHold(const SetupBindingHold&) = delete;
    SetupBindingHold& operator=(const SetupBindingHold&) = delete;
    bool Bound() const { return m_bound; }

private:
    bool m_bound;
};
