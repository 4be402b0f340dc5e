// The launch sequence in-process, where the end-to-end runs cannot reach:
// Wine's user is always an administrator and has no logger. The Windows
// version, the command line, the token and the logger come through the seam.
#include <gtest/gtest.h>
#include "catalogue/catalogue.h"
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
