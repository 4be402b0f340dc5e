// The single-instance guard: its event lives in the Global namespace, so an
// instance in another Windows session (a deployment as the system account in
// session 0, another remote-desktop user) or of the other build turns a second
// start away; where Windows has no Global namespace the plain name guards.
//
// The guard is held until the process ends, so each suite runs as its own
// test entry: InstanceGuardFree (nothing holds it), InstanceGuardHeld (another
// instance holds it), InstanceGuardAnswers (what Windows answers, through the
// seam: 95/98/Me and NT 4 refuse the Global name, which Wine accepts).
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/instance_guard.h"
#include "framework/handles.h"
#include "support/seam_guard.h"

namespace {

const char kGlobalName[] = "Global\\Vexo_USB_Automatic_Install";
const char kPlainName[] = "Vexo_USB_Automatic_Install";

// Wine, like Windows with terminal services, runs programs in a session of
// their own (1): a plain name there is the session's, not the global one.
TEST(InstanceGuardFree, TakesTheGlobalNameAndRefusesASecondGuard)
{
    ASSERT_TRUE(CreateInstanceGuard());

    ScopedHandle global(::OpenEventA(SYNCHRONIZE, FALSE, kGlobalName));
    EXPECT_TRUE(global.Valid()) << "no event " << kGlobalName << ": error " << ::GetLastError();
    ::SetLastError(0xdeadbeef);
    ScopedHandle local(::OpenEventA(SYNCHRONIZE, FALSE, kPlainName));
    EXPECT_FALSE(local.Valid()) << "the guard took the session's own name";
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), ::GetLastError());

    EXPECT_FALSE(CreateInstanceGuard()) << "a second guard was granted";
}

// Another instance, started in another session or as the other build, holds
// the global event: whatever this session's plain name, the guard refuses.
TEST(InstanceGuardHeld, RefusesWhileTheGlobalEventExists)
{
    ScopedHandle other(::CreateEventA(nullptr, TRUE, TRUE, kGlobalName));
    ASSERT_TRUE(other.Valid());
    ASSERT_NE(static_cast<DWORD>(ERROR_ALREADY_EXISTS), ::GetLastError());
    ScopedHandle local(::OpenEventA(SYNCHRONIZE, FALSE, kPlainName));
    ASSERT_FALSE(local.Valid());

    EXPECT_FALSE(CreateInstanceGuard());
}

// What CreateEventA answers for one name: a handle or none, and the error.
struct Answer {
    bool handle;
    DWORD error;
};
const Answer kCreated = { true, ERROR_SUCCESS };

struct AnswerCase {
    const char* windows;
    Answer global;
    Answer plain;
    bool granted;
    std::vector<std::string> namesAsked;
};

const AnswerCase* g_case;
std::vector<std::string> g_names;

// Answers as the case's Windows would; a handle given is a real one (of an
// unnamed event), as the guard closes it when it is replaced.
HANDLE WINAPI FakeCreateEvent(LPSECURITY_ATTRIBUTES, BOOL, BOOL, LPCSTR name)
{
    g_names.push_back(name ? name : "(none)");
    const Answer& answer = name && std::string(name).find('\\') != std::string::npos ? g_case->global : g_case->plain;
    HANDLE event = answer.handle ? RealWin().CreateEventA(nullptr, TRUE, TRUE, nullptr) : nullptr;
    ::SetLastError(answer.error);
    return event;
}

TEST(InstanceGuardAnswers, FallsBackToThePlainNameOnlyWhereTheGlobalOneIsRefused)
{
    const std::vector<std::string> globalOnly = { kGlobalName };
    const std::vector<std::string> both = { kGlobalName, kPlainName };
    const AnswerCase cases[] = {
        { "2000 and later, free", kCreated, kCreated, true, globalOnly },
        { "2000 and later, an instance of any session holds it", { true, ERROR_ALREADY_EXISTS }, kCreated, false,
          globalOnly },
        // A system-account run's event refuses a user the full access asked for.
        { "2000 and later, held by the system account", { false, ERROR_ACCESS_DENIED }, kCreated, false, globalOnly },
        { "2000 and later, another kind of object has the name", { false, ERROR_INVALID_HANDLE }, kCreated, false,
          globalOnly },
        { "NT 4 without terminal services, free", { false, ERROR_PATH_NOT_FOUND }, kCreated, true, both },
        { "NT 4 without terminal services, held", { false, ERROR_PATH_NOT_FOUND }, { true, ERROR_ALREADY_EXISTS },
          false, both },
        { "95/98/Me, free", { false, ERROR_INVALID_NAME }, kCreated, true, both },
        { "95/98/Me, held", { false, ERROR_INVALID_NAME }, { true, ERROR_ALREADY_EXISTS }, false, both },
        { "no event can be made", { false, ERROR_NOT_ENOUGH_MEMORY }, { false, ERROR_NOT_ENOUGH_MEMORY }, false,
          both },
    };
    SeamGuard seam;
    g_Win.CreateEventA = FakeCreateEvent;
    for (const AnswerCase& c : cases) {
        g_case = &c;
        g_names.clear();
        EXPECT_EQ(c.granted, CreateInstanceGuard()) << c.windows;
        EXPECT_EQ(c.namesAsked, g_names) << c.windows;
    }
}

}  // namespace
