// The real program under Wine on Windows 98: nothing can be installed there,
// so the main panel comes up directly with START disabled and the explanation
// shown, and any close request ends the program without a question. 64-bit
// Wine shows a 64-bit program Windows 98 too, so either build is checked here.
#include <gtest/gtest.h>
#include <string>
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "e2e/e2e_main.h"
#include "support/wine_app_version.h"
#include "tools/uidriver/uidriver.h"

namespace {

const DWORD kWaitMs = 15000;
const int kStart = 1002, kProgress = 1003, kStatus = 1005, kExit = IDOK, kCancel = IDCANCEL;

// Wine chooses the Windows version by the program's file name (Korvel.exe, Korvel64.exe).
std::string FileName(const std::string& path)
{
    return path.substr(path.find_last_of("\\/") + 1);
}

// A 64-bit program runs only on 64-bit Windows, and its panels carry that
// Windows' caption; the 32-bit program runs here in a 32-bit prefix.
unsigned short CaptionOf(const std::string& program)
{
    DWORD type = SCS_32BIT_BINARY;
    EXPECT_TRUE(::GetBinaryTypeA(program.c_str(), &type)) << program;
    return type == SCS_64BIT_BINARY ? MsgCaption64 : MsgCaption;
}

class Smoke : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_version.Set());
        SelectLanguage(false);   // the same locale as the program's
    }
    // Starts Korvel.exe and waits for its main panel.
    void StartPanel()
    {
        ASSERT_TRUE(m_korvel.Start(KorvelExe())) << KorvelExe();
        ASSERT_TRUE(uid::WaitForDialog(m_korvel.Pid(), kWaitMs, m_panel)) << "no window from " << KorvelExe();
    }
    WineAppVersion m_version{ FileName(KorvelExe()), "win98" };
    uid::Program m_korvel;
    uid::Window m_panel = {};
};

TEST_F(Smoke, MainPanelComesUpWithStartDisabledAndTheExplanationShown)
{
    StartPanel();
    EXPECT_EQ(GetMessageText(CaptionOf(KorvelExe())), m_panel.title);
    EXPECT_TRUE(m_panel.enabled);
    EXPECT_FALSE(uid::IsMessageBox(m_panel.hwnd));

    struct Want { int id; bool visible, enabled; };
    const Want want[] = {
        {kStart, true, false},
        {kProgress, true, true},
        {kStatus, true, true},
        {kExit, false, false},
        {kCancel, true, true},
    };
    for (const Want& w : want) {
        SCOPED_TRACE(w.id);
        uid::Control c;
        ASSERT_TRUE(uid::FindControl(m_panel.hwnd, w.id, c)) << uid::Describe(m_panel.hwnd);
        EXPECT_EQ(w.visible, c.visible);
        EXPECT_EQ(w.enabled, c.enabled);
    }
    EXPECT_EQ(GetMessageText(125), uid::ControlText(m_panel.hwnd, kStart));
    EXPECT_EQ(GetMessageText(126), uid::ControlText(m_panel.hwnd, kCancel));
    EXPECT_EQ(GetMessageText(114), uid::ControlText(m_panel.hwnd, kStatus));
    EXPECT_NE(std::string::npos, uid::ControlText(m_panel.hwnd, kProgress).find(GetMessageText(116)))
        << uid::ControlText(m_panel.hwnd, kProgress);
    EXPECT_FALSE(uid::Click(m_panel.hwnd, kStart));   // a user cannot start anything here

    EXPECT_TRUE(uid::PressEscape(m_panel.hwnd));
    EXPECT_TRUE(m_korvel.WaitExit(kWaitMs)) << "Escape did not end the program:\n"
                                           << uid::Describe(m_panel.hwnd);
}

TEST_F(Smoke, CloseCommandEndsTheProgramWithoutAQuestion)
{
    StartPanel();
    ASSERT_TRUE(uid::SendSysClose(m_panel.hwnd));
    EXPECT_TRUE(m_korvel.WaitExit(kWaitMs)) << "the close command did not end the program";
}

TEST_F(Smoke, EmbeddingSwitchEndsAtOnceWithoutAWindow)
{
    ASSERT_TRUE(m_korvel.Start(KorvelExe(), "/Embedding"));
    bool sawWindow = false;
    EXPECT_TRUE(uid::WaitUntil([&] {
        sawWindow = sawWindow || !uid::TopWindows(m_korvel.Pid()).empty();
        return !m_korvel.Running();
    }, kWaitMs)) << "the program goes on";
    EXPECT_FALSE(sawWindow);
}

} // namespace
