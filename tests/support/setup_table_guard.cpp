/*
 * Keeps one counted binding of setupapi.dll and a copy of its table from constructor to
 * destructor.
 */
#include "support/setup_table_guard.h"
#include <gtest/gtest.h>

namespace {
const SetupBindingNeeds kHeld = { { SetupApiDll }, {} };
}

SetupTableGuard::SetupTableGuard()
{
    SetupBindingFailure failure;
    m_bHeld = BindSetupLibraries(kHeld, failure);
    EXPECT_TRUE(m_bHeld) << "setupapi.dll did not bind: " << (failure.entry ? failure.entry : failure.library);
    m_saved = g_SetupApi;
}

SetupTableGuard::~SetupTableGuard()
{
    // The entries go back before the release, while the library is still held.
    g_SetupApi = m_saved;
    if (m_bHeld) ReleaseSetupLibraries(kHeld);
}
