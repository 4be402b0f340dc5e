#include "platform/platform_answers.h"
#include <windows.h>
#include <memory>
#include <vector>
#include "framework/seam.h"

namespace {

using NativeSystemInfoFn = void(WINAPI*)(LPSYSTEM_INFO);

struct SidFree {
    void operator()(void* sid) const { ::FreeSid(sid); }
};
using ScopedSid = std::unique_ptr<void, SidFree>;

}  // namespace

bool PlatformAnswers::Is64BitWindows()
{
    if (m_b64Computed) return m_b64;

    OSVERSIONINFOEXA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    if (!g_Win.GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&version))) {
        // Windows 95, 98, Me and NT 4 before SP6 know only the basic structure,
        // and none of them exists in a 64-bit edition.
        OSVERSIONINFOA basic = {};
        basic.dwOSVersionInfoSize = sizeof basic;
        // A system that answers neither query is asked again next time.
        if (!g_Win.GetVersionExA(&basic)) return true;
        if (basic.dwPlatformId != VER_PLATFORM_WIN32_NT || basic.dwMajorVersion <= 4) {
            m_b64 = false;
            m_b64Computed = true;
            return m_b64;
        }
    }

    // A 32-bit program must ask for the native view, or it would always see x86.
    SYSTEM_INFO info = {};
    FARPROC native = g_Win.GetProcAddress(::GetModuleHandleA("kernel32.dll"), "GetNativeSystemInfo");
    if (native)
        reinterpret_cast<NativeSystemInfoFn>(reinterpret_cast<void*>(native))(&info);
    else
        g_Win.GetSystemInfo(&info);

    m_b64 = info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64;
    m_b64Computed = true;
    return m_b64;
}

bool PlatformAnswers::IsUserAdmin()
{
    if (m_bAdminComputed) return m_bAdmin;

    ScopedHandle token;
    if (!g_Win.OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.Put())) return false;

    DWORD size = 0;
    if (!g_Win.GetTokenInformation(token.Get(), TokenGroups, nullptr, 0, &size)
        && ::GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return false;
    if (size < sizeof(TOKEN_GROUPS)) return false;
    std::vector<BYTE> block(size, 0);
    if (!g_Win.GetTokenInformation(token.Get(), TokenGroups, block.data(), size, &size)) return false;

    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    PSID raw = nullptr;
    if (!::AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS,
                                    0, 0, 0, 0, 0, 0, &raw))
        return false;
    ScopedSid admins(raw);

    bool admin = false;
    const TOKEN_GROUPS* groups = reinterpret_cast<const TOKEN_GROUPS*>(block.data());
    for (DWORD i = 0; i < groups->GroupCount; ++i) {
        const SID_AND_ATTRIBUTES& group = groups->Groups[i];
        if (!::EqualSid(group.Sid, admins.get())) continue;
        char name[256];
        char domain[256];
        DWORD nameLen = sizeof name;
        DWORD domainLen = sizeof domain;
        SID_NAME_USE use;
        // A group without an account name still counts; only a failing lookup ends the check.
        if (!g_Win.LookupAccountSidA(nullptr, group.Sid, name, &nameLen, domain, &domainLen, &use)
            && ::GetLastError() != ERROR_NONE_MAPPED)
            return false;
        if (group.Attributes & SE_GROUP_ENABLED) admin = true;
    }

    m_bAdmin = admin;
    m_bAdminComputed = true;
    return m_bAdmin;
}
