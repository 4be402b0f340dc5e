// The administrator answer from the token's groups. Wine's default token holds the
// Administrators group enabled; a filtered token and the failures come through the seam.
#include <gtest/gtest.h>
#include <vector>
#include "platform/platform_answers.h"
#include "support/seam_guard.h"

namespace {

// Puts made-up tokens in front of PlatformAnswers::IsUserAdmin and checks the answer, the number
// of account lookups and whether the answer is kept. A case is copied into g_token, and the three
// fakes set up by the fixture read it in turn: the open may fail, the group list is built from the
// script, and the lookup is counted before it fails or goes on to the real one. Each case asks a
// new PlatformAnswers, then turns the script into a full administrator and asks the same object
// again. The last test leaves the seam alone and asks the real token.
enum GroupSid { Administrators, Users };

struct Group {
    GroupSid sid;
    DWORD attributes;
};

const DWORD kEnabled = SE_GROUP_ENABLED | SE_GROUP_ENABLED_BY_DEFAULT | SE_GROUP_MANDATORY;
// How a filtered (split) administrator token carries the group.
const DWORD kDenyOnly = SE_GROUP_USE_FOR_DENY_ONLY;

struct TokenScript {
    bool openOk;
    DWORD sizeQueryError;  // the error of the size query
    std::vector<Group> groups;
    DWORD lookupError;  // 0: the lookup succeeds
};

TokenScript g_token;
int g_lookups;
std::vector<DWORD> g_lookupSizes;

// The result points into one of two static buffers, written afresh on each call, so nobody frees
// it. With one buffer for each group, both SIDs can be held at the same time.
PSID BuiltinSid(DWORD rid)
{
    static BYTE admins[SECURITY_MAX_SID_SIZE];
    static BYTE users[SECURITY_MAX_SID_SIZE];
    BYTE* sid = rid == DOMAIN_ALIAS_RID_ADMINS ? admins : users;
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    ::InitializeSid(sid, &nt, 2);
    *::GetSidSubAuthority(sid, 0) = SECURITY_BUILTIN_DOMAIN_RID;
    *::GetSidSubAuthority(sid, 1) = rid;
    return sid;
}

BOOL WINAPI FakeOpenProcessToken(HANDLE process, DWORD access, PHANDLE token)
{
    if (!g_token.openOk) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // The handle is a real one that can be closed as usual; only the groups read through it are
    // made up.
    return RealWin().OpenProcessToken(process, access, token);
}

BOOL WINAPI FakeGetTokenInformation(HANDLE, TOKEN_INFORMATION_CLASS cls, LPVOID out, DWORD size, PDWORD needed)
{
    if (cls != TokenGroups) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const DWORD count = static_cast<DWORD>(g_token.groups.size());
    // The SIDs start right behind the group array, which has room for one entry even when the list
    // is empty, as TOKEN_GROUPS declares one. In a 64-bit build two groups give 8 + 2 * 16 = 40,
    // so the SIDs of 16 bytes lie at 40 and 56 and 72 bytes are needed.
    const DWORD header = offsetof(TOKEN_GROUPS, Groups) + (count ? count : 1) * sizeof(SID_AND_ATTRIBUTES);
    // Both SIDs have two sub-authorities and therefore the same length, so this one serves for
    // either.
    const DWORD sidSize = ::GetLengthSid(BuiltinSid(DOMAIN_ALIAS_RID_ADMINS));
    *needed = header + count * sidSize;
    // The needed size is already written here, even when the script refuses the size query with
    // another error. The caller has to go by the error, not by a size that looks usable.
    if (!out) {
        ::SetLastError(g_token.sizeQueryError);
        return FALSE;
    }
    if (size < *needed) {
        ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    auto* groups = static_cast<TOKEN_GROUPS*>(out);
    BYTE* sids = static_cast<BYTE*>(out) + header;
    groups->GroupCount = count;
    for (DWORD i = 0; i < count; ++i) {
        const Group& g = g_token.groups[i];
        PSID source = BuiltinSid(g.sid == Administrators ? DOMAIN_ALIAS_RID_ADMINS : DOMAIN_ALIAS_RID_USERS);
        ::CopySid(sidSize, sids + i * sidSize, source);
        // The pointer leads into the caller's own buffer, so it is good only as long as that
        // buffer is.
        groups->Groups[i].Sid = sids + i * sidSize;
        groups->Groups[i].Attributes = g.attributes;
    }
    return TRUE;
}

BOOL WINAPI FakeLookupAccountSid(LPCSTR system, PSID sid, LPSTR name, LPDWORD nameSize, LPSTR domain,
                                 LPDWORD domainSize, PSID_NAME_USE use)
{
    ++g_lookups;
    // Noted before the call is passed on, because the real lookup overwrites both sizes.
    g_lookupSizes.push_back(*nameSize);
    g_lookupSizes.push_back(*domainSize);
    if (g_token.lookupError) {
        ::SetLastError(g_token.lookupError);
        return FALSE;
    }
    return RealWin().LookupAccountSidA(system, sid, name, nameSize, domain, domainSize, use);
}

class UserAdmin : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_lookups = 0;
        g_lookupSizes.clear();
        g_Win.OpenProcessToken = FakeOpenProcessToken;
        g_Win.GetTokenInformation = FakeGetTokenInformation;
        g_Win.LookupAccountSidA = FakeLookupAccountSid;
    }
    SeamGuard m_guard;
};

TEST_F(UserAdmin, AnswerFromTheAdministratorsGroupOfTheToken)
{
    const TokenScript fullAdmin = { true, ERROR_INSUFFICIENT_BUFFER, { { Users, kEnabled }, { Administrators, kEnabled } }, 0 };
    struct Case {
        const char* what;
        TokenScript token;
        bool admin;
        bool kept;  // a second call gives the same answer even for a full administrator token
        int lookups;
    };
    // Only an Administrators SID is looked up, so a token with Users alone costs no lookup. A
    // deny-only entry does not end the search, and ERROR_NONE_MAPPED still counts as
    // administrator, while other failures answer no and are not kept.
    const Case cases[] = {
        { "enabled administrator", fullAdmin, true, true, 1 },
        { "filtered token", { true, ERROR_INSUFFICIENT_BUFFER, { { Administrators, kDenyOnly }, { Users, kEnabled } }, 0 }, false, true, 1 },
        { "no administrator group", { true, ERROR_INSUFFICIENT_BUFFER, { { Users, kEnabled } }, 0 }, false, true, 0 },
        { "all groups examined", { true, ERROR_INSUFFICIENT_BUFFER, { { Administrators, kDenyOnly }, { Administrators, kEnabled } }, 0 }, true, true, 2 },
        { "account without a name", { true, ERROR_INSUFFICIENT_BUFFER, { { Administrators, kEnabled } }, ERROR_NONE_MAPPED }, true, true, 1 },
        { "lookup refused", { true, ERROR_INSUFFICIENT_BUFFER, { { Administrators, kEnabled } }, ERROR_ACCESS_DENIED }, false, false, 1 },
        { "token not opened", { false, ERROR_INSUFFICIENT_BUFFER, { { Administrators, kEnabled } }, 0 }, false, false, 0 },
        { "size query refused", { true, ERROR_ACCESS_DENIED, { { Administrators, kEnabled } }, 0 }, false, false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_token = c.token;
        g_lookups = 0;
        g_lookupSizes.clear();
        PlatformAnswers answers;
        EXPECT_EQ(c.admin, answers.IsUserAdmin());
        EXPECT_EQ(c.lookups, g_lookups);
        for (DWORD size : g_lookupSizes) EXPECT_EQ(256u, size);

        g_token = fullAdmin;
        // A filtered token answers false and stays false although the token has changed; a refused
        // lookup answers false first and true now, because it is asked again.
        EXPECT_EQ(c.kept ? c.admin : true, answers.IsUserAdmin());
    }
}

TEST(UserAdminOnWine, DefaultTokenIsAnAdministrator)
{
    PlatformAnswers answers;
    EXPECT_TRUE(answers.IsUserAdmin());
}

}  // namespace
