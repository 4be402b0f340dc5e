// The launch sequence in-process, where the end-to-end runs cannot reach:
// Wine's user is always an administrator and has no logger. The Windows
// version, the command line, the token and the logger come through the seam.
#include <gtest/gtest.h>
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "catalogue/platform_texts.h"
#include "resources/resource.h"
#include "support/fake_logger.h"
#include "support/setup_table_guard.h"
#include "support/seam_guard.h"
#include "ui/app_state.h"
#include "ui/panel_driver.h"

using namespace paneltest;

namespace {

DWORD g_major = 6, g_minor = 1;
const char* g_commandLine = "Korvel.exe";

BOOL WINAPI FakeVersion(LPOSVERSIONINFOA info)
{
    info->dwMajorVersion = g_major;
    info->dwMinorVersion = g_minor;
    info->dwBuildNumber = 2600;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    return TRUE;
}

LPSTR WINAPI FakeCommandLine() { return const_cast<LPSTR>(g_commandLine); }

BOOL WINAPI NoToken(HANDLE, DWORD, PHANDLE)
{
    ::SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

void FakeWindows(DWORD major, DWORD minor, const char* commandLine)
{
    g_major = major;
    g_minor = minor;
    g_commandLine = commandLine;
    g_Win.GetVersionExA = FakeVersion;
    g_Win.GetCommandLineA = FakeCommandLine;
}

} // namespace

TEST(LaunchSequence, NonAdministratorOnWindows7IsRefusedBeforeAnyPanel)
{
    SeamGuard guard;
    FakeWindows(6, 1, "Korvel.exe");
    g_Win.OpenProcessToken = NoToken;
    auto& boxes = RecordMessageBoxes();
    CKorvelApp& app = FreshAppState();
    WhenShown({ [](HWND d) { ::EndDialog(d, IDABORT); } });
    EXPECT_EQ(0, app.RunLaunchSequence());
    EXPECT_EQ(1u, PendingScripts()) << "a panel was shown";
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("You must run this program as Administrator", boxes[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), boxes[0].type);
    EXPECT_EQ(255, app.m_nAdminState);
    EXPECT_EQ(0, app.m_nFirstPanel);
}

// On Windows XP with a logger plugged in: the install type panel, then the
// disconnect prompt; giving up there ends the launch without the main panel.
TEST(LaunchSequence, LoggerPluggedInShowsTheDisconnectPromptAndGivingUpEnds)
{
    SeamGuard guard;
    FakeWindows(5, 1, "Korvel.exe");
    SetupTableGuard table;
    FakeLogger& logger = InstallFakeLogger();
    logger.Plug(true);
    auto& boxes = RecordMessageBoxes();
    CKorvelApp& app = FreshAppState();
    std::vector<std::string> seen;
    size_t handlesAtPrompt = 99;
    WhenShown({
        [&](HWND d) { seen.push_back(Text(d, IDOK)); PressKey(d, VK_RETURN); },
        [&](HWND d) {
            seen.push_back(Text(d, IDC_DISCONN_QUESTION));
            handlesAtPrompt = logger.OpenHandles();
            ::SendMessageA(::GetDlgItem(d, IDC_GIVE_UP_BOX), BM_CLICK, 0, 0);
            PressKey(d, VK_RETURN);
        },
        [&](HWND d) { seen.push_back("main panel"); ::EndDialog(d, IDABORT); },
    });
    EXPECT_EQ(1, app.RunLaunchSequence());
    EXPECT_EQ(1u, PendingScripts());
    EXPECT_EQ((std::vector<std::string>{ GetMessageText(125), GetMessageText(160) }), seen);
    EXPECT_EQ(0u, handlesAtPrompt) << "the logger handle is closed before the prompt";
    EXPECT_EQ(1, logger.calls.listsMade);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(1, app.m_bAbandon);
    EXPECT_EQ(1, app.m_bRunOver);
}

namespace {
int g_tokensOpened = 0;
int g_eventsMade = 0;

BOOL WINAPI CountedToken(HANDLE process, DWORD access, PHANDLE token)
{
    ++g_tokensOpened;
    return RealWin().OpenProcessToken(process, access, token);
}

HANDLE WINAPI CountedEvent(LPSECURITY_ATTRIBUTES security, BOOL manual, BOOL initial, LPCSTR name)
{
    ++g_eventsMade;
    return RealWin().CreateEventA(security, manual, initial, name);
}
} // namespace

// On Windows on ARM neither build of the driver runs. A start, and a start of
// the removal, show only the main panel, which says so with START disabled:
// no administrator gate, no first panel, no single-instance guard. Windows 7
// stands for the class that 8 and later take.
TEST(LaunchSequence, WindowsOnArmShowsOnlyTheMainPanelWithTheReason)
{
    for (const char* commandLine : { "Korvel.exe", "Korvel.exe /UNINSTALL" }) {
        SCOPED_TRACE(commandLine);
        SeamGuard guard;
        FakeWindows(6, 1, commandLine);
        AnswerArm64();
        g_tokensOpened = g_eventsMade = 0;
        g_Win.OpenProcessToken = CountedToken;
        g_Win.CreateEventA = CountedEvent;
        auto& boxes = RecordMessageBoxes();
        CKorvelApp& app = FreshAppState();
        std::string caption, progress;
        bool startEnabled = true;
        WhenShown({ [&](HWND d) {
            caption = Text(d);
            progress = Text(d, IDC_PROGRESS);
            startEnabled = Enabled(d, IDC_START);
            ::EndDialog(d, IDABORT);
        } });
        EXPECT_EQ(0, app.RunLaunchSequence());
        EXPECT_EQ(0u, PendingScripts()) << "the main panel was not shown";
        EXPECT_EQ(GetPlatformText(TxtNoPackageForProcessor), progress);
        EXPECT_EQ(GetMessageText(MsgCaption), caption);
        EXPECT_FALSE(startEnabled);
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(0, g_tokensOpened) << "the administrator gate was reached";
        EXPECT_EQ(0, g_eventsMade) << "the single-instance guard was made";
        EXPECT_EQ(1, app.m_bAbandon);
    }
}
