#pragma once
// For a test that puts its own functions into the setup-library table: holds
// setupapi.dll bound (by the real binding) for the test's length, so that a
// binding the code under test makes only counts a reference and meets the
// test's functions; puts the looked-up entries back and lets go at the end.
#include "platform/setup_library.h"

class SetupTableGuard {
public:
    SetupTableGuard();
    ~SetupTableGuard();
    SetupTableGuard(const SetupTableGuard&) = delete;
    SetupTableGuard& operator=(const SetupTableGuard&) = delete;
private:
    bool m_bHeld = false;
    SetupApiTable m_saved = {};
};
