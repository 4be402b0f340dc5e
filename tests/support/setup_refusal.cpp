/*
 * Makes one chosen install function fail by answering its look-up with a refusing function of the
 * same signature. RefuseInstallEntry stores the choice and hooks the seam's GetProcAddress;
 * LookUpWithRefusal hands out the refusal for that name and passes the rest on. Each refusal goes
 * through Refuse, which counts the call and sets the error.
 */
#include "support/setup_refusal.h"
#include <cstring>
#include <type_traits>
#include "framework/seam.h"
#include "platform/setup_library.h"

namespace {

InstallEntry g_entry = InstallEntry::InfCopy;
DWORD g_error = 0;
int g_calls = 0;
decltype(&::GetProcAddress) g_lookUp = nullptr;

BOOL Refuse()
{
    ++g_calls;
    ::SetLastError(g_error);
    return FALSE;
}

BOOL WINAPI RefuseInfCopy(PCSTR, PCSTR, DWORD, DWORD, PSTR, DWORD, PDWORD, PSTR*) { return Refuse(); }
BOOL WINAPI RefuseDriverUpdate(HWND, LPCSTR, LPCSTR, DWORD, PBOOL restart)
{
    // A caller that reads the flag after the failure finds FALSE, not its old contents.
    if (restart) *restart = FALSE;
    return Refuse();
}
BOOL WINAPI RefuseCommit(HWND, HSPFILEQ, PSP_FILE_CALLBACK_A, PVOID) { return Refuse(); }
// AsProc discards the function type, so a signature that differs from the real entry's has to be
// caught here, when compiling.
static_assert(std::is_same<decltype(&RefuseInfCopy), decltype(&::SetupCopyOEMInfA)>::value, "");
static_assert(std::is_same<decltype(&RefuseDriverUpdate), decltype(&::UpdateDriverForPlugAndPlayDevicesA)>::value, "");
static_assert(std::is_same<decltype(&RefuseCommit), decltype(&::SetupCommitFileQueueA)>::value, "");

template <class Fn>
FARPROC AsProc(Fn fn)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(fn));
}

FARPROC WINAPI LookUpWithRefusal(HMODULE module, LPCSTR name)
{
    if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0 && std::strcmp(name, InstallEntryName(g_entry)) == 0) {
        switch (g_entry) {
        case InstallEntry::InfCopy: return AsProc(RefuseInfCopy);
        case InstallEntry::DriverUpdate: return AsProc(RefuseDriverUpdate);
        case InstallEntry::FileQueueCommit: return AsProc(RefuseCommit);
        }
    }
    return g_lookUp(module, name);
}

}  // namespace

const char* InstallEntryName(InstallEntry entry)
{
    switch (entry) {
    case InstallEntry::InfCopy: return "SetupCopyOEMInfA";
    case InstallEntry::DriverUpdate: return "UpdateDriverForPlugAndPlayDevicesA";
    case InstallEntry::FileQueueCommit: return "SetupCommitFileQueueA";
    }
    return "";
}

void RefuseInstallEntry(InstallEntry entry, DWORD error)
{
    // On a second call the seam already holds LookUpWithRefusal; saving that would make it call
    // itself without end.
    if (g_Win.GetProcAddress != LookUpWithRefusal) g_lookUp = g_Win.GetProcAddress;
    g_entry = entry;
    g_error = error;
    g_calls = 0;
    g_Win.GetProcAddress = LookUpWithRefusal;
}

int RefusedCalls()
{
    return g_calls;
}
