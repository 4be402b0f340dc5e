// The engine's boxes, its silence, and the error text that only grows.
#include "engine_support.h"
#include <setupapi.h>
#include <string>
#include "engine/engine_output.h"

using EngineOutput = EngineTest;

TEST_F(EngineOutput, ErrorBoxHasNoOwnerTheErrorCaptionAndTheStopIcon)
{
    ReportError("Cannot open %s: %d\n", "x.inf", 5);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Cannot open x.inf: 5\n", boxes[0].text);
    EXPECT_EQ(EngineCaption(), boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONERROR), boxes[0].type);
    EXPECT_EQ(" Error", EngineCaption());
}

TEST_F(EngineOutput, EmptyMessagesShowNoBox)
{
    // The empty text is passed as an argument, so it is the formatted result that counts: the
    // format "%s" itself is not empty.
    ReportError("%s", "");
    ShowUsage("%s", "");
    EXPECT_FALSE(AskRetry("%s", ""));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(EngineOutput, UsageBoxIsInformation)
{
    ShowUsage("usage of %s\n", "osreg");
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("usage of osreg\n", boxes[0].text);
    EXPECT_EQ(EngineCaption(), boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONINFORMATION), boxes[0].type);
}

TEST_F(EngineOutput, RetryPromptAnswersTrueOnlyForRetry)
{
    // The answers are used up in order: Retry for the first prompt, Cancel for the second.
    AnswerBoxes({ IDRETRY, IDCANCEL });
    EXPECT_TRUE(AskRetry("busy %d\n", 2));
    EXPECT_FALSE(AskRetry("busy %d\n", 3));
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("busy 3\n", boxes[1].text);
    // The retry prompt has a fixed caption of its own, not the one from EngineCaption.
    EXPECT_EQ("OSREG Error", boxes[1].caption);
    EXPECT_EQ(static_cast<UINT>(MB_RETRYCANCEL | MB_ICONINFORMATION), boxes[1].type);
}

TEST_F(EngineOutput, SilentEngineShowsNothingAndNeverRetries)
{
    g_bSilent = true;
    // Retry lies ready as the answer, so a false from AskRetry means that the box was not asked at
    // all.
    AnswerBoxes({ IDRETRY });
    ReportError("error\n");
    ShowUsage("usage\n");
    EXPECT_FALSE(AskRetry("busy\n"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(EngineOutput, LongMessagesAreCutToTheMessageBuffer)
{
    const std::string arg(10000, 'm');
    ReportError("<%s>", arg.c_str());
    ASSERT_EQ(1u, boxes.size());
    // One place of the buffer goes to the terminating null. The message would need 10002
    // characters, the 10000 letters and two brackets.
    EXPECT_EQ(sizeof g_szEngineMessage - 1, boxes[0].text.size());
    // The opening bracket takes one of the places, which leaves the buffer size minus 2 for the
    // letters; the closing bracket is cut off.
    EXPECT_EQ("<" + arg.substr(0, sizeof g_szEngineMessage - 2), boxes[0].text);
}

TEST_F(EngineOutput, ErrorTextOnlyGrows)
{
    AppendEngineError("first %s\n", "failure");
    AppendEngineError("second %d\n", 2);
    EXPECT_STREQ("first failure\nsecond 2\n", GetEngineErrorText().c_str());
}

TEST_F(EngineOutput, LastErrorTextIsTheSystemTextAndKeepsTheError)
{
    ::SetLastError(ERROR_FILE_NOT_FOUND);
    // Kept as a copy, because LastErrorText is called again below for a second code and the two
    // texts are compared.
    const CCString text = LastErrorText();
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), ::GetLastError());
    EXPECT_GT(text.Length(), 2) << "Windows has a text for it";
    ::SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_STRNE(text.c_str(), LastErrorText().c_str());
    ::SetLastError(0xE0FF1234);
    // A code for which the system has no text gives an empty string.
    EXPECT_STREQ("", LastErrorText().c_str());
}

namespace {
// Stands for a message box that changes the last error while it is open, which a real one may do.
int WINAPI BoxThatSetsAnError(HWND, LPCSTR, LPCSTR, UINT)
{
    ::SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return IDOK;
}
}

TEST_F(EngineOutput, ABoxKeepsTheErrorTheCallerReportsNext)
{
    // The INF walk shows a box and then the same last error once more.
    g_Win.MessageBoxA = BoxThatSetsAnError;
    ::SetLastError(ERROR_LINE_NOT_FOUND);
    // The error is set once for both calls, so ReportError and AskRetry must each put it back
    // after their box. Otherwise the caller's next message would give the reason of the box and
    // not of the failure.
    ReportError("first\n");
    EXPECT_EQ(static_cast<DWORD>(ERROR_LINE_NOT_FOUND), ::GetLastError());
    AskRetry("busy\n");
    EXPECT_EQ(static_cast<DWORD>(ERROR_LINE_NOT_FOUND), ::GetLastError());
}
