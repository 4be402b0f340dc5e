// The launch preparation and the stored paths of the application state: the launch
// keyword from the process command line, the catalogue language, the Windows class,
// and the driver file names and Windows folders.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include "app/command_tail.h"
#include "support/test_app.h"
#include "catalogue/catalogue.h"
#include "support/seam_guard.h"

namespace {

// What the fakes below answer. Only the pointer is kept, so the text it points to has to outlive
// the call to PrepareLaunch; the tests here assign string literals.
const char* g_commandLine = "";
OSVERSIONINFOA g_version;
bool g_versionOk;

// The cast only satisfies the Windows signature. The text may be a literal, so a caller that wrote
// through the returned pointer would have undefined behaviour.
LPSTR WINAPI FakeCommandLine() { return const_cast<LPSTR>(g_commandLine); }
// 0x0410 is Italian (Italy). The keyword cases therefore expect LangItalian unless a keyword asks
// for English.
LCID WINAPI ItalianLocale() { return 0x0410; }

// Fills in only the platform, major and minor fields; the rest of the caller's structure stays as
// it was passed. On the failing answer nothing is written at all.
BOOL WINAPI FakeVersion(LPOSVERSIONINFOA info)
{
    if (!g_versionOk) return FALSE;
    info->dwPlatformId = g_version.dwPlatformId;
    info->dwMajorVersion = g_version.dwMajorVersion;
    info->dwMinorVersion = g_version.dwMinorVersion;
    return TRUE;
}

void SetVersion(bool ok, DWORD platform, DWORD major, DWORD minor)
{
    g_versionOk = ok;
    g_version.dwPlatformId = platform;
    g_version.dwMajorVersion = major;
    g_version.dwMinorVersion = minor;
}

// Starts a test as Windows XP (NT 5.1) with an Italian locale. The command line is not reset here,
// so a test sets g_commandLine itself before it calls PrepareLaunch.
class LaunchPreparation : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Win.GetCommandLineA = FakeCommandLine;
        g_Win.GetSystemDefaultLCID = ItalianLocale;
        g_Win.GetVersionExA = FakeVersion;
        SetVersion(true, VER_PLATFORM_WIN32_NT, 5, 1);
    }
    // The catalogue language is shared by the whole process and PrepareLaunch changes it, so a
    // fixed choice is made here rather than leaving the last case's language to the next test.
    void TearDown() override { SelectLanguage(true); }
    // As a member it is constructed before SetUp replaces the entries of g_Win and destroyed after
    // TearDown, so its lifetime encloses the replacement.
    SeamGuard m_guard;
};

// The program name ends at the first blank outside quotes, and a quote may close in mid-name: in
// "C:\A B\Kor"vel.exe ENGVISTA the name runs on to .exe. Blanks and tabs before the tail are
// dropped, while trailing blanks and the tail's own quotes are kept.
TEST(CommandTail, TextAfterTheProgramName)
{
    struct Case {
        const char* line;
        const char* tail;
    };
    const Case cases[] = {
        { "\"C:\\Program Files\\Vexo\\Korvel.exe\" ENGLISH", "ENGLISH" },
        { "\"C:\\Program Files\\Vexo\\Korvel.exe\"", "" },
        { "C:\\Tools\\Korvel.exe VISTA", "VISTA" },
        { "C:\\Tools\\Korvel.exe \t  FROMINSTALL", "FROMINSTALL" },
        { "Korvel.exe ENGLISH VISTA", "ENGLISH VISTA" },
        { "Korvel.exe ENGLISH ", "ENGLISH " },
        { "Korvel.exe \"ENGLISH\"", "\"ENGLISH\"" },
        { "\"C:\\A B\\Kor\"vel.exe ENGVISTA", "ENGVISTA" },
        { "Korvel.exe", "" },
        { "", "" },
    };
    for (const Case& c : cases) EXPECT_EQ(c.tail, CommandLineTail(c.line)) << c.line;
}

// A keyword counts only when it is the whole tail in capitals: "ENGLISH VISTA" and "Vista" leave
// Italian and code 8. VISTA and ENGVISTA override the reported 5.1 with code 13. The tail is
// stored as given even when it is not recognised.
TEST_F(LaunchPreparation, KeywordsChooseLanguageAndWindowsClass)
{
    struct Case {
        const char* line;
        const char* keyword;
        unsigned short language;
        int code;
        BYTE winClass;
    };
    // Windows XP and an Italian system.
    const Case cases[] = {
        { "\"C:\\Vexo\\Korvel.exe\"", "", LangItalian, 8, WinClassNT5 },
        { "\"C:\\Vexo\\Korvel.exe\" ENGLISH", "ENGLISH", LangEnglish, 8, WinClassNT5 },
        { "\"C:\\Vexo\\Korvel.exe\" english", "english", LangItalian, 8, WinClassNT5 },
        { "\"C:\\Vexo\\Korvel.exe\" ENGVISTA", "ENGVISTA", LangEnglish, 13, WinClassNT6 },
        { "\"C:\\Vexo\\Korvel.exe\" VISTA", "VISTA", LangItalian, 13, WinClassNT6 },
        { "\"C:\\Vexo\\Korvel.exe\" Vista", "Vista", LangItalian, 8, WinClassNT5 },
        { "\"C:\\Vexo\\Korvel.exe\" FROMINSTALL", "FROMINSTALL", LangItalian, 8, WinClassNT5 },
        { "\"C:\\Vexo\\Korvel.exe\" ENGLISH VISTA", "ENGLISH VISTA", LangItalian, 8, WinClassNT5 },
        { "\"C:\\Vexo\\Korvel.exe\" anything", "anything", LangItalian, 8, WinClassNT5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        g_commandLine = c.line;
        // The cases run in order in one process, so the row "english" right after ENGLISH also
        // shows that PrepareLaunch sets Italian again instead of keeping the previous language.
        CKorvelApp& app = App();
        app.PrepareLaunch();
        EXPECT_EQ(c.keyword, app.m_strLaunchArg);
        EXPECT_EQ(c.language, GetCurrentLanguage());
        EXPECT_EQ(c.code, app.m_nWinCode);
        EXPECT_EQ(c.winClass, app.m_nWinClass);
    }
}

// Codes do not follow version order: NT 5.2 gives 6, below the 7 of NT 5.0, and its class is
// WinClassOther although 5.0 and 5.1 are WinClassNT5. A failed version call gives 1 whatever
// version is set, and an unlisted 9x minor such as 20 gives 0.
TEST_F(LaunchPreparation, WindowsClassFromTheIdentityCode)
{
    const DWORD nt = VER_PLATFORM_WIN32_NT;
    const DWORD w9x = VER_PLATFORM_WIN32_WINDOWS;
    struct Case {
        bool ok;
        DWORD platform, major, minor;
        int code;
        BYTE winClass;
    };
    const Case cases[] = {
        { false, nt, 5, 1, 1, WinClassOther },
        { true, w9x, 4, 0, 2, WinClassOther },
        { true, w9x, 4, 10, 3, WinClass9x },
        { true, w9x, 4, 90, 4, WinClass9x },
        { true, w9x, 4, 20, 0, WinClassOther },
        { true, nt, 4, 0, 5, WinClassOther },
        { true, nt, 5, 0, 7, WinClassNT5 },
        { true, nt, 5, 1, 8, WinClassNT5 },
        { true, nt, 5, 2, 6, WinClassOther },
        { true, nt, 6, 0, 13, WinClassNT6 },
        { true, nt, 6, 1, 14, WinClassNT6 },
        { true, nt, 6, 2, 15, WinClassNT6 },
        { true, nt, 6, 3, 16, WinClassNT6 },
        { true, nt, 10, 0, 17, WinClassNT6 },
    };
    // No keyword, because VISTA or ENGVISTA would replace the code derived from the version.
    g_commandLine = "Korvel.exe";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.platform << " " << c.major << "." << c.minor << " ok " << c.ok);
        SetVersion(c.ok, c.platform, c.major, c.minor);
        CKorvelApp& app = App();
        app.PrepareLaunch();
        EXPECT_EQ(c.code, app.m_nWinCode);
        EXPECT_EQ(c.winClass, app.m_nWinClass);
    }
}

// The fields are made non-zero first, so a zero afterwards can only come from PrepareLaunch.
TEST_F(LaunchPreparation, ClearsTheFlagsOfAnEarlierRun)
{
    CKorvelApp& app = App();
    app.m_nFirstPanel = 2;
    app.m_bFirstInstall = app.m_bShowMain = app.m_bAbandon = app.m_bRunOver = 1;
    app.m_bInstallMode = app.m_bReinstall = app.m_bShowFinish = 1;
    app.m_nAdminState = 3;
    g_commandLine = "Korvel.exe";
    app.PrepareLaunch();
    EXPECT_EQ(0, app.m_nFirstPanel);
    EXPECT_EQ(0, app.m_bFirstInstall);
    EXPECT_EQ(0, app.m_bShowMain);
    EXPECT_EQ(0, app.m_bAbandon);
    EXPECT_EQ(0, app.m_bRunOver);
    EXPECT_EQ(0, app.m_bInstallMode);
    EXPECT_EQ(0, app.m_bReinstall);
    EXPECT_EQ(0, app.m_bShowFinish);
    // Not a flag of the launch: the administrator gate sets it later.
    EXPECT_EQ(3, app.m_nAdminState);
}

// Uses the real Windows calls, not the fakes, and so depends on the system it runs on. The
// environment variable gives that system's bitness, which the 32-bit build needs to know which
// drivers path to expect.
TEST(StoredPaths, DriverNamesAndWindowsFoldersOfThisPrefix)
{
    const char* arch = std::getenv("KORVEL_TEST_ARCH");
    if (!arch) GTEST_SKIP() << "run through the Wine harness";
    char windows[MAX_PATH] = {};
    ASSERT_NE(0u, ::GetWindowsDirectoryA(windows, MAX_PATH));

    CKorvelApp& app = App();
    // Set so that the check below shows SetupPaths clearing it.
    app.m_bShowMain = 1;
    app.SetupPaths();
    EXPECT_EQ("Vexo_USBdrv_2008.inf", app.m_strInf2008);
    EXPECT_EQ("Vexo_USBdrv10_01.sys", app.m_strSys1001);
    EXPECT_EQ("Vexo_USBdrv10_02.inf", app.m_strInf1002);
    EXPECT_EQ("Vexo_USBdrv64_10_02.sys", app.m_strSys64);
    EXPECT_EQ("Vexo_USBdrv471.inf", app.m_strInf471);
    EXPECT_EQ("Vexo_USBdrvDEL.inf", app.m_strInfDel);
    EXPECT_EQ("Vexo_USBdrvDEL64_10_02.inf", app.m_strInfDel64);
    EXPECT_EQ(0, app.m_bShowMain);
    EXPECT_STREQ(windows, app.m_szWinDir);
    // The closing backslash matters: a file name can be appended to the folder directly.
    EXPECT_EQ(std::string(windows) + "\\inf\\", app.m_strInfDir);
    // Only a 32-bit program on 64-bit Windows reaches the native folder through
    // Sysnative; a native 64-bit program sees it as System32.
    const bool underWow64 = std::string(arch) == "64" && sizeof(void*) == 4;
    const char* drivers = underWow64 ? "\\Sysnative\\Drivers\\" : "\\System32\\Drivers\\";
    EXPECT_EQ(std::string(windows) + drivers, app.m_strDriversDir);
    // The folder the program names is the one that holds this Windows' own drivers.
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(app.m_strDriversDir.c_str()));
}

// Works on an application object of its own, so the font and exit code of the shared App() are
// left alone.
TEST(ApplicationExit, DeletesTheDialogFont)
{
    CKorvelApp app;
    HFONT font = ::CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    ASSERT_NE(nullptr, font);
    app.m_DialogFont = font;
    EXPECT_EQ(0, app.ExitInstance());
    // The handle is cleared as well as deleted; otherwise the second ExitInstance below would see
    // a stale font.
    EXPECT_EQ(nullptr, app.m_DialogFont);
    // GetObjectType returns 0 for a handle that is no longer a GDI object, which shows the font
    // itself is gone and not just the member.
    EXPECT_EQ(0u, ::GetObjectType(font));

    // The font the program really has was never created: exit has nothing to delete.
    EXPECT_EQ(0, app.ExitInstance());
}

}  // namespace
