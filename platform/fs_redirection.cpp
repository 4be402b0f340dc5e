#include "platform/fs_redirection.h"
#include "framework/seam.h"
#include "platform/process_kind.h"

FsRedirectionOff::FsRedirectionOff()
{
    if (!RunsUnderWow64()) return;
    if (g_Win.Wow64DisableWow64FsRedirection(&m_pOldValue))
        m_bTurnedOff = true;
    else
        m_dwError = ::GetLastError() != ERROR_SUCCESS ? ::GetLastError() : ERROR_GEN_FAILURE;
}

FsRedirectionOff::~FsRedirectionOff()
{
    if (m_bTurnedOff) g_Win.Wow64RevertWow64FsRedirection(m_pOldValue);
}
