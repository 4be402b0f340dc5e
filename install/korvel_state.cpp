#include "install/korvel_state.h"

namespace {
CKorvelState* g_state = nullptr;
}

CKorvelState::CKorvelState() : m_pPrevious(g_state)
{
    g_state = this;
}

CKorvelState::~CKorvelState()
{
    // A state made for a while (a test's own) hands back the one before it.
    if (g_state == this) g_state = m_pPrevious;
}

CKorvelState& State()
{
    return *g_state;
}
