// The logger check: the first logger interface is opened exclusively and asked the
// probe control code. Wine has no logger, so the device tree and the device come
// through the seam (support/fake_logger.h).
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/platform.h"
#include "platform/platform_answers.h"
#include "support/fake_logger.h"
#include "support/seam_guard.h"

namespace {

bool IsOpen(HANDLE h)
{
    DWORD flags = 0;
    return ::GetHandleInformation(h, &flags) != FALSE;
}

class LoggerCheck : public ::testing::Test {
protected:
    void SetUp() override { m_logger.Plug(true); }
    SeamGuard m_guard;
    FakeLogger& m_logger = InstallFakeLogger();
    FakeLoggerCalls& m_calls = m_logger.calls;
    std::vector<BoxRecord>& m_boxes = RecordMessageBoxes();
};

TEST_F(LoggerCheck, AnsweringLoggerIsOpenedExclusivelyAndHeld)
{
    PlatformAnswers answers;
    ASSERT_TRUE(answers.IsLoggerConnected());

    EXPECT_TRUE(IsEqualGUID(kLoggerInterface, m_calls.listGuid));
    EXPECT_EQ(static_cast<DWORD>(DIGCF_PRESENT | DIGCF_DEVICEINTERFACE), m_calls.listFlags);
    ASSERT_EQ(1u, m_calls.opened.size());
    EXPECT_EQ(FakeLoggerPath(0), m_calls.opened[0]);
    EXPECT_EQ(static_cast<DWORD>(GENERIC_READ | GENERIC_WRITE), m_calls.access);
    EXPECT_EQ(0u, m_calls.share);
    EXPECT_EQ(static_cast<DWORD>(OPEN_EXISTING), m_calls.disposition);
    EXPECT_EQ(1, m_calls.controls);
    EXPECT_EQ(0x220000u, m_calls.code);
    EXPECT_EQ(256u, m_calls.inSize);
    EXPECT_EQ(256u, m_calls.outSize);
    EXPECT_EQ(m_calls.listsMade, m_calls.listsDestroyed);
    EXPECT_TRUE(m_boxes.empty());

    // Held: the next question is answered without touching the device tree or the device.
    const FakeLoggerCalls before = m_calls;
    EXPECT_TRUE(answers.IsLoggerConnected());
    EXPECT_EQ(before.listsMade, m_calls.listsMade);
    EXPECT_EQ(before.opened.size(), m_calls.opened.size());
    EXPECT_EQ(before.controls, m_calls.controls);
    EXPECT_TRUE(IsOpen(m_calls.handles[0]));

    answers.CloseLoggerHandle();
    EXPECT_FALSE(IsOpen(m_calls.handles[0]));
    answers.CloseLoggerHandle();

    // Closed: the next question probes again.
    EXPECT_TRUE(answers.IsLoggerConnected());
    EXPECT_EQ(2u, m_calls.opened.size());
    answers.CloseLoggerHandle();
}

TEST_F(LoggerCheck, OnlyTheFirstInterfaceThatEnumeratesIsTried)
{
    struct Case {
        const char* what;
        FakeLoggerDevice device;
        bool connected;
        int opens;
        DWORD openedIndex;
    };
    const Case cases[] = {
        { "no logger", { {}, 0, true }, false, 0, 0 },
        { "two loggers", { { 0, 0 }, 0, true }, true, 1, 0 },
        { "a failing index is skipped", { { ERROR_INVALID_DATA, 0, 0 }, 0, true }, true, 1, 1 },
        { "only failing indexes", { { ERROR_INVALID_DATA, ERROR_INVALID_DATA }, 0, true }, false, 0, 0 },
        { "first refuses to open", { { 0, 0 }, ERROR_ACCESS_DENIED, true }, false, 1, 0 },
        { "first refuses the control code", { { 0, 0 }, 0, false }, false, 1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_calls = FakeLoggerCalls();
        m_logger.device = c.device;
        PlatformAnswers answers;
        EXPECT_EQ(c.connected, answers.IsLoggerConnected());
        ASSERT_EQ(static_cast<size_t>(c.opens), m_calls.opened.size());
        if (c.opens) {
            EXPECT_EQ(FakeLoggerPath(c.openedIndex), m_calls.opened[0]);
        }
        EXPECT_EQ(m_calls.listsMade, m_calls.listsDestroyed);
        EXPECT_TRUE(m_boxes.empty());
    }
}

TEST_F(LoggerCheck, DeviceThatRefusesTheControlCodeIsClosed)
{
    m_logger.device.controlOk = false;
    PlatformAnswers answers;
    EXPECT_FALSE(answers.IsLoggerConnected());
    ASSERT_EQ(1u, m_calls.handles.size());
    EXPECT_FALSE(IsOpen(m_calls.handles[0]));
    // Nothing is held, so the next question probes again.
    EXPECT_FALSE(answers.IsLoggerConnected());
    EXPECT_EQ(2u, m_calls.opened.size());
}

TEST_F(LoggerCheck, BusyDeviceShowsTheBoxAndCountsAsNotConnected)
{
    m_logger.device = { { 0, 0 }, ERROR_NOACCESS, true };
    PlatformAnswers answers;
    EXPECT_FALSE(answers.IsLoggerConnected());
    ASSERT_EQ(1u, m_boxes.size());
    EXPECT_EQ("ANOTHER PROGRAM UTILIZES USB", m_boxes[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), m_boxes[0].type);
    EXPECT_EQ(1u, m_calls.opened.size());
    EXPECT_EQ(0, m_calls.controls);
}

TEST(LoggerCheckOnWine, NoLoggerIsPluggedIn)
{
    SeamGuard guard;
    auto& boxes = RecordMessageBoxes();
    EXPECT_FALSE(IsLoggerConnected());
    CloseLoggerHandle();
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
