// Which kind of program this is: the build, and whether it runs under WOW64
// (a 32-bit program on 64-bit Windows), decided by the process alone.
#include <gtest/gtest.h>
#include "platform/platform.h"
#include "platform/process_kind.h"
#include "support/seam_guard.h"

namespace {

struct Wow64Answer {
    BOOL result;  // what IsWow64Process returns
    BOOL wow64;   // what it writes
};
Wow64Answer g_answer;
HANDLE g_askedFor;

BOOL WINAPI FakeIsWow64Process(HANDLE process, PBOOL wow64)
{
    g_askedFor = process;
    *wow64 = g_answer.wow64;
    if (!g_answer.result) ::SetLastError(ERROR_INVALID_HANDLE);
    return g_answer.result;
}

TEST(ProcessKind, Wow64IsWhatTheProcessSays)
{
    struct Case {
        const char* name;
        Wow64Answer answer;
        bool wow64;
    };
    const Case cases[] = {
        { "a 32-bit program on 64-bit Windows", { TRUE, TRUE }, true },
        { "a native program on 64-bit Windows, or any program on 32-bit Windows", { TRUE, FALSE }, false },
        // Whatever it wrote: a failed question is not taken as WOW64.
        { "the question fails", { FALSE, TRUE }, false },
    };
    SeamGuard guard;
    g_Win.IsWow64Process = FakeIsWow64Process;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_answer = c.answer;
        g_askedFor = nullptr;
        EXPECT_EQ(c.wow64, RunsUnderWow64());
        EXPECT_EQ(::GetCurrentProcess(), g_askedFor) << "the program asks about itself";
    }
}

TEST(ProcessKind, TheBuildAndTheRealAnswerAgree)
{
    EXPECT_EQ(sizeof(void*) == 8, kProgramIs64Bit);
    EXPECT_STREQ(kProgramIs64Bit ? "64-bit" : "32-bit", ProgramBits());
    // A native program never runs under WOW64; a 32-bit one does exactly on 64-bit Windows.
    EXPECT_EQ(!kProgramIs64Bit && Is64BitWindows(), RunsUnderWow64());
}

}  // namespace
