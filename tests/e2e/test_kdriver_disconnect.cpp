// The launch sequence meets the logger substitute plugged into Wine's device
// tree: the disconnect prompt insists while the logger stays plugged in, lets
// the main panel follow once it is unplugged, and the give-up option ends the
// program. Korvel.exe runs on the Windows XP setting with nothing installed.
#include <gtest/gtest.h>
#include "kdrivers/kdriver_support.h"
#include "support/wine_app_version.h"
#include "tools/uidriver/uidriver.h"

namespace {

const int kInstallTypeText = 1010;   // the install type panel's text box
const int kContinueBox = 1037;
const int kGiveUpBox = 1034;
const int kProgressPane = 1003;      // the main panel's
const char kUnplugMessage[] = "Please Disconnect Vexo-USB cable or DATA-KEY";

int LoggerCtl(const char* command)
{
    return RunTool("\"" + KdriverFile("loggerctl.exe") + "\" " + command);
}

// The dialog a user can act on, once it holds the control `id`.
bool WaitForPanel(DWORD pid, int id, uid::Window& panel)
{
    return uid::WaitUntil([&] {
        uid::Control control;
        return uid::NewestDialog(uid::TopWindows(pid), panel) && uid::FindControl(panel.hwnd, id, control);
    }, 15000);
}

bool WaitForBox(DWORD pid, uid::Window& box)
{
    return uid::WaitUntil([&] { return uid::NewestDialog(uid::TopWindows(pid), box) && uid::IsMessageBox(box.hwnd); },
                          10000);
}

class DisconnectPrompt : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_setting.Set());
        ASSERT_NE(0, LoggerCtl("status")) << "a logger is plugged in already";
        ASSERT_EQ(0, LoggerCtl("plug"));
        ASSERT_TRUE(m_korvel.Start(KV_KORVEL));
        uid::Window installType;
        ASSERT_TRUE(WaitForPanel(m_korvel.Pid(), kInstallTypeText, installType)) << "no install type panel";
        ASSERT_TRUE(uid::Click(installType.hwnd, IDOK));
        ASSERT_TRUE(WaitForPanel(m_korvel.Pid(), kContinueBox, m_prompt)) << "no disconnect prompt";
    }
    void TearDown() override
    {
        m_korvel.Kill();
        EXPECT_EQ(0, LoggerCtl("remove"));
    }

    WineAppVersion m_setting{ KV_KORVEL, "winxp" };
    uid::Program m_korvel;
    uid::Window m_prompt;
};

TEST_F(DisconnectPrompt, InsistsWhileTheLoggerStaysAndLetsTheMainPanelFollowOnceUnplugged)
{
    uid::Control continueBox;
    ASSERT_TRUE(uid::FindControl(m_prompt.hwnd, kContinueBox, continueBox));
    EXPECT_TRUE(continueBox.checked) << "the continue option is not chosen at start";

    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        ASSERT_TRUE(uid::Click(m_prompt.hwnd, IDOK));
        uid::Window box;
        ASSERT_TRUE(WaitForBox(m_korvel.Pid(), box));
        EXPECT_EQ(kUnplugMessage, uid::MessageBoxText(box.hwnd));
        ASSERT_TRUE(uid::Answer(box.hwnd, IDOK));
        uid::Window again;
        ASSERT_TRUE(WaitForPanel(m_korvel.Pid(), kContinueBox, again)) << "the prompt closed with the logger in";
    }

    ASSERT_EQ(0, LoggerCtl("unplug"));
    ASSERT_TRUE(uid::Click(m_prompt.hwnd, IDOK));
    uid::Window main;
    EXPECT_TRUE(WaitForPanel(m_korvel.Pid(), kProgressPane, main)) << "no main panel after the unplug";
    EXPECT_FALSE(IsWindow(m_prompt.hwnd));
}

TEST_F(DisconnectPrompt, GivingUpEndsTheProgramWithTheLoggerStillIn)
{
    ASSERT_TRUE(uid::Click(m_prompt.hwnd, kGiveUpBox));
    ASSERT_TRUE(uid::Click(m_prompt.hwnd, IDOK));
    EXPECT_TRUE(m_korvel.WaitExit(10000)) << "the program goes on";
    EXPECT_EQ(0, LoggerCtl("status")) << "the logger was unplugged by the test";
}

}  // namespace
