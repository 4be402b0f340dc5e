#pragma once
// While one lives, a 32-bit program on 64-bit Windows (WOW64) sees the native
// System32 under its own name: file-system redirection to SysWOW64 is off for
// the calling thread. Any other program has nothing redirected, and nothing is
// changed for it. Keep it short-lived: with redirection off, a library loaded
// from System32 would be a 64-bit one.
#include <windows.h>

class FsRedirectionOff {
public:
    FsRedirectionOff();
    ~FsRedirectionOff();
    FsRedirectionOff(const FsRedirectionOff&) = delete;
    FsRedirectionOff& operator=(const FsRedirectionOff&) = delete;

    // False when redirection is still on for a program under WOW64; Error()
    // then says why.
    bool Held() const { return m_dwError == ERROR_SUCCESS; }
    DWORD Error() const { return m_dwError; }

private:
    bool m_bTurnedOff = false;
    PVOID m_pOldValue = nullptr;
    DWORD m_dwError = ERROR_SUCCESS;
};
