#include "platform/object_trust.h"
#include <string>
#include <vector>
#include "framework/handles.h"
#include "framework/seam.h"

namespace {

using GetOwnerFn = decltype(&::GetSecurityDescriptorOwner);

struct ScopedSidOf {
    PSID sid = nullptr;
    ~ScopedSidOf()
    {
        if (sid) ::FreeSid(sid);
    }
};

bool IsWellKnown(PSID owner, DWORD count, DWORD first, DWORD second)
{
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    ScopedSidOf known;
    if (!::AllocateAndInitializeSid(&nt, static_cast<BYTE>(count), first, second, 0, 0, 0, 0, 0, 0, &known.sid))
        return false;
    return ::EqualSid(owner, known.sid) != FALSE;
}

// The owner Windows answers for what a volume without access lists holds
// (FAT): there every account may write everything, and no account can give an
// object on NTFS this owner.
bool IsEveryone(PSID owner)
{
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    ScopedSidOf everyone;
    if (!::AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone.sid)) return false;
    return ::EqualSid(owner, everyone.sid) != FALSE;
}

// The token's own account (TokenUser), and the owner it gives what it makes
// (TokenOwner): Administrators for an elevated administrator from Vista on
// (and on XP by default), the account itself on Windows 2000 (and under
// Wine, whose token names a group there). A standard user cannot give a file
// either owner.
bool IsRunsOwn(PSID owner, TOKEN_INFORMATION_CLASS kind)
{
    ScopedHandle token;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.Put())) return false;
    DWORD size = 0;
    ::GetTokenInformation(token.Get(), kind, nullptr, 0, &size);
    if (size < sizeof(PSID)) return false;
    std::vector<BYTE> block(size);
    if (!::GetTokenInformation(token.Get(), kind, block.data(), size, &size)) return false;
    // TOKEN_USER and TOKEN_OWNER both begin with the SID.
    return ::EqualSid(owner, *reinterpret_cast<PSID*>(block.data())) != FALSE;
}

bool TrustedOwner(PSID owner)
{
    return IsWellKnown(owner, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS) ||
           IsWellKnown(owner, 1, SECURITY_LOCAL_SYSTEM_RID, 0) || IsRunsOwn(owner, TokenOwner) ||
           IsRunsOwn(owner, TokenUser);
}

ObjectTrust OwnerTrust(HANDLE object)
{
    DWORD size = 0;
    if (!g_Win.GetKernelObjectSecurity(object, OWNER_SECURITY_INFORMATION, nullptr, 0, &size)) {
        const DWORD error = ::GetLastError();
        // Windows without owners: every account may write everything there.
        if (error == ERROR_CALL_NOT_IMPLEMENTED || error == ERROR_NOT_SUPPORTED) return ObjectTrust::Ours;
        if (error != ERROR_INSUFFICIENT_BUFFER || size == 0) return ObjectTrust::OtherOwner;
    }
    std::vector<BYTE> descriptor(size);
    if (!g_Win.GetKernelObjectSecurity(object, OWNER_SECURITY_INFORMATION, descriptor.data(), size, &size))
        return ObjectTrust::OtherOwner;
    const FARPROC entry = ::GetProcAddress(::GetModuleHandleA("advapi32.dll"), "GetSecurityDescriptorOwner");
    const auto getOwner = reinterpret_cast<GetOwnerFn>(reinterpret_cast<void*>(entry));
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    if (!getOwner || !getOwner(descriptor.data(), &owner, &defaulted)) return ObjectTrust::OtherOwner;
    if (!owner || IsEveryone(owner)) return ObjectTrust::Ours;
    return TrustedOwner(owner) ? ObjectTrust::Ours : ObjectTrust::OtherOwner;
}

}  // namespace

bool KeepsAccessLists()
{
    return (::GetVersion() & 0x80000000u) == 0;
}

HANDLE HoldFolder(const char* path)
{
    if (!KeepsAccessLists()) return nullptr;
    // Not shared for deleting: nobody renames the folder or puts another in
    // its place while it is held.
    HANDLE folder = ::CreateFileA(path, READ_CONTROL | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                  nullptr);
    return folder == INVALID_HANDLE_VALUE ? nullptr : folder;
}

ObjectTrust TrustOf(HANDLE object, bool folder, bool askOwner)
{
    BY_HANDLE_FILE_INFORMATION info = {};
    if (!::GetFileInformationByHandle(object, &info)) return ObjectTrust::OtherOwner;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return ObjectTrust::Link;
    if (!folder && info.nNumberOfLinks > 1) return ObjectTrust::Link;
    if (!KeepsAccessLists() || !askOwner) return ObjectTrust::Ours;
    return OwnerTrust(object);
}

bool OnAnotherComputer(const char* path)
{
    const bool slashes = (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/');
    // "\\?\C:\..." and "\\.\C:\..." name a drive of this computer, "\\?\UNC\..." a share.
    if (slashes && (path[2] == '?' || path[2] == '.') && path[3] == '\\')
        return ::lstrcmpiA(std::string(path + 4).substr(0, 4).c_str(), "UNC\\") == 0 || OnAnotherComputer(path + 4);
    if (slashes) return true;
    if (!path[0] || path[1] != ':') return false;
    const char root[] = { path[0], ':', '\\', '\0' };
    return ::GetDriveTypeA(root) == DRIVE_REMOTE;
}

const char* TrustText(ObjectTrust trust)
{
    switch (trust) {
    case ObjectTrust::OtherOwner: return "another account made it";
    case ObjectTrust::Link: return "it is a link to another file";
    default: return "";
    }
}
