#include "support/test_app.h"

namespace {
// Made before main runs, so the state exists before any test reaches it.
CKorvelApp g_app;
}

CKorvelApp& App()
{
    return g_app;
}
