// The unattended installation in-process, where the real program cannot be
// brought under Wine: Windows versions and a token without the
// administrators group through the seam, a logger through the fake one, and
// the restart that a busy Ostrand asks for. Every box goes to the seam's
// recorder, and none may show.
//
// The single-instance guard, once taken, stays for the process and the
// administrator answer is kept once computed, so the suites run as separate
// test entries: SilentStops (refused before the administrator check or by
// it), SilentChecks (refused after it), SilentRun and SilentRestart (a whole
// run each), SilentUnsigned (whole runs, each with a guard of its own); and for the removal with the panels, RemovalPrompts (an
// administrator) and RemovalWithoutRights; RemovalElevation for both.
#include <gtest/gtest.h>
#include <shellapi.h>
#include <string>
#include <vector>
#include "app/silent_exit_codes.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "catalogue/platform_texts.h"
#include "catalogue/removal_texts.h"
#include "catalogue/signature_texts.h"
#include "engine/signature_errors.h"
#include "framework/handles.h"
#include "platform/platform.h"
#include "support/current_folder.h"
#include "tools/prefixkit/prefix_kit.h"
#include "support/seam_guard.h"
#include "support/planted_objects.h"
#include "support/test_app.h"
#include "support/fake_logger.h"
#include "support/setup_table_guard.h"
#include "support/setup_refusal.h"

namespace {

const char kOstrandId[] = "*OSTRAND6";
const char kInstanceEvent[] = "Global\\Vexo_USB_Automatic_Install";

DWORD g_platform = VER_PLATFORM_WIN32_NT, g_major = 5, g_minor = 1;

BOOL WINAPI FakeVersion(LPOSVERSIONINFOA info)
{
    info->dwPlatformId = g_platform;
    info->dwMajorVersion = g_major;
    info->dwMinorVersion = g_minor;
    info->dwBuildNumber = 2600;
    return TRUE;
}

void FakeWindows(DWORD platform, DWORD major, DWORD minor)
{
    g_platform = platform;
    g_major = major;
    g_minor = minor;
    g_Win.GetVersionExA = FakeVersion;
}

BOOL WINAPI NoToken(HANDLE, DWORD, PHANDLE)
{
    ::SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& prefix)
{
    for (const std::string& line : lines)
        if (line.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

bool EventExists()
{
    ScopedHandle event(::OpenEventA(SYNCHRONIZE, FALSE, kInstanceEvent));
    return event.Valid();
}

class SilentLaunch : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = MakeProgramFolder("silent");
        RemoveTree(logFolder);
        ::CreateDirectoryA(logFolder.c_str(), nullptr);
        // The default log goes to the temporary folder, which follows TMP.
        char temp[MAX_PATH] = {};
        hadTmp = ::GetEnvironmentVariableA("TMP", temp, sizeof temp) > 0;
        oldTmp = temp;
        ::SetEnvironmentVariableA("TMP", logFolder.c_str());
        boxes = &RecordMessageBoxes();
        RecordPauses();
        // The prefix is kept between runs: what an interrupted earlier run
        // installed would turn a first installation into a reinstallation.
        RemoveRunLeftovers();
        earlier = planted.Add(InfDir() + (Is64BitWindows() ? "Vexo_USBdrv10_02.inf" : "Vexo_USBdriver.inf"), "old");
    }
    void TearDown() override
    {
        ::SetEnvironmentVariableA("TMP", hadTmp ? oldTmp.c_str() : nullptr);
        EXPECT_TRUE(boxes->empty()) << (*boxes)[0].text;
        EXPECT_FALSE(FileExists(folder + "\\Vexo_USBins2008.txt"));
        RemoveTree(folder);
        RemoveTree(logFolder);
    }

    // A start of the program with this tail; its exit code.
    int Launch(const std::string& tail)
    {
        // GetAppDir finds the program by the executable's own name.
        UseCommandLine("\"" + folder + "\\test_silent_run.exe\" " + tail);
        UseProgramFile(folder + "\\test_silent_run.exe");
        App().m_nExitCode = -1;
        EXPECT_EQ(0, App().RunLaunchSequence());
        return App().m_nExitCode;
    }
    // A start with the panels; what the launch sequence answers.
    int LaunchWithPanels(const std::string& tail)
    {
        UseCommandLine("\"" + folder + "\\test_silent_run.exe\" " + tail);
        return App().RunLaunchSequence();
    }
    std::string LogPath() const { return logFolder + "\\run 1.log"; }
    std::string Switches() const { return "/S /LOG=" + LogPath(); }
    std::vector<std::string> Log(const std::string& path) const { return Lines(ReadTextFile(path)); }
    std::vector<std::string> Log() const { return Log(LogPath()); }
    void ExpectNothingChanged()
    {
        EXPECT_EQ("old", ReadTextFile(earlier));
        EXPECT_FALSE(FileExists(folder + (Is64BitWindows() ? "\\64BIT\\DriverDEL\\Vexo_USBdrvDEL64_10_02.inf"
                                                            : "\\DriverDEL\\Vexo_USBdrvDEL.inf")));
        EXPECT_EQ(0, CountDevicesWithHardwareId(kOstrandId));
    }

    SeamGuard seam;
    PlantedFiles planted;
    std::string folder, earlier;
    const std::string logFolder = "C:\\KorvelTest\\silent logs";
    std::vector<BoxRecord>* boxes = nullptr;
    bool hadTmp = false;
    std::string oldTmp;
};

using SilentStops = SilentLaunch;
using SilentChecks = SilentLaunch;
using SilentRun = SilentLaunch;
using SilentRestart = SilentLaunch;

// The access the log file is opened with, and the path.
DWORD g_logAccess = 0;
std::string g_logOpened;
HANDLE WINAPI RecordLogOpen(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                            DWORD disposition, DWORD flags, HANDLE templateFile)
{
    const std::string path = name;
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".log") == 0) {
        g_logOpened = path;
        g_logAccess = access;
    }
    return RealWin().CreateFileA(name, access, share, security, disposition, flags, templateFile);
}

TEST_F(SilentStops, WindowsAndAdministratorRightsDecideBeforeAnythingChanges)
{
    struct Case {
        const char* name;
        DWORD platform, major, minor;
        bool admin;
        int code;
        const char* decision;
        unsigned short paneText;  // what the main panel would show there; 0 none
    };
    const char* const kUnsupported =
        "Korvel: decision: the driver installs on Windows 2000, XP, Vista, 7, 8, 8.1, 10 and 11 only";
    const char* const kNotAdmin = "Korvel: decision: this account is not an administrator";
    const Case cases[] = {
        { "Windows 98", VER_PLATFORM_WIN32_WINDOWS, 4, 10, true, 1150, kUnsupported, MsgOldSystem },
        { "Windows Me", VER_PLATFORM_WIN32_WINDOWS, 4, 90, true, 1150, kUnsupported, MsgOldSystem },
        { "Windows NT 4", VER_PLATFORM_WIN32_NT, 4, 0, false, 1150, kUnsupported, MsgUnknownSystem },
        { "Windows Server 2003", VER_PLATFORM_WIN32_NT, 5, 2, true, 1150, kUnsupported, MsgUnknownSystem },
        // Not only on Vista and later: the run needs the rights everywhere.
        { "Windows 2000", VER_PLATFORM_WIN32_NT, 5, 0, false, 740, kNotAdmin, 0 },
        { "Windows XP", VER_PLATFORM_WIN32_NT, 5, 1, false, 740, kNotAdmin, 0 },
        { "Windows Vista", VER_PLATFORM_WIN32_NT, 6, 0, false, 740, kNotAdmin, 0 },
        { "Windows 7", VER_PLATFORM_WIN32_NT, 6, 1, false, 740, kNotAdmin, 0 },
        { "Windows 8", VER_PLATFORM_WIN32_NT, 6, 2, false, 740, kNotAdmin, 0 },
        { "Windows 10", VER_PLATFORM_WIN32_NT, 10, 0, false, 740, kNotAdmin, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeamGuard each;
        FakeWindows(c.platform, c.major, c.minor);
        if (!c.admin) g_Win.OpenProcessToken = NoToken;
        ::DeleteFileA(LogPath().c_str());

        EXPECT_EQ(c.code, Launch(Switches()));
        EXPECT_EQ(c.code, App().ExitInstance()) << "the exit code WinMain returns";
        ExpectNothingChanged();
        EXPECT_FALSE(EventExists());

        const std::vector<std::string> log = Log();
        bool known = false;
        EXPECT_TRUE(HasLine(log, "Korvel: Windows: " + GetWindowsName(known)));
        EXPECT_TRUE(HasLine(log, c.decision));
        if (c.paneText) {
            for (const std::string& line : Lines(GetMessageText(c.paneText))) EXPECT_TRUE(HasLine(log, line)) << line;
        }
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(0u, log.back().find("Korvel: exit code " + std::to_string(c.code) + ": ")) << log.back();
    }
}

TEST_F(SilentStops, SwitchesNotUnderstoodGoToTheDefaultLog)
{
    EXPECT_EQ(ExitBadSwitch, Launch("/SILENTLY /LOG=" + LogPath()));
    EXPECT_FALSE(FileExists(LogPath()));
    const std::vector<std::string> log = Log(logFolder + "\\Korvel_install.log");
    EXPECT_TRUE(HasLine(log, "Korvel: the switches \"/SILENTLY /LOG=" + LogPath() + "\" are not understood"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ("Korvel: exit code 87: the command line is not understood", log.back());
    ExpectNothingChanged();
}

// A log that cannot be opened where the switch puts it is written to the
// default place, which says so; the run goes on.
TEST_F(SilentStops, LogThatCannotBeOpenedFallsBackToTheDefault)
{
    FakeWindows(VER_PLATFORM_WIN32_WINDOWS, 4, 10);
    const std::string nowhere = logFolder + "\\no such folder\\run.log";
    EXPECT_EQ(ExitWindowsNotSupported, Launch("/s /log=\"" + nowhere + "\""));
    const std::vector<std::string> log = Log(logFolder + "\\Korvel_install.log");
    EXPECT_TRUE(HasLine(log, "Korvel: the log file " + nowhere + " cannot be opened ("));
    EXPECT_TRUE(HasLine(log, "Korvel: log file: " + logFolder + "\\Korvel_install.log"));
    EXPECT_EQ("Korvel: exit code 1150: this Windows is not supported", log.back());
}

TEST_F(SilentStops, LogIsAppendedToAndNeverCut)
{
    FakeWindows(VER_PLATFORM_WIN32_WINDOWS, 4, 10);
    WriteTextFile(LogPath(), "kept\r\n");
    EXPECT_EQ(ExitWindowsNotSupported, Launch(Switches()));
    EXPECT_EQ(ExitWindowsNotSupported, Launch(Switches()));
    const std::string text = ReadTextFile(LogPath());
    EXPECT_EQ(0u, text.find("kept\r\n"));
    const std::vector<std::string> log = Lines(text);
    int runs = 0;
    for (const std::string& line : log) runs += line.compare(0, 40, "Korvel: unattended installation, started") == 0;
    EXPECT_EQ(2, runs);
    // Every line end is CR LF.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        EXPECT_EQ('\r', text[at - 1]) << at;
}

// A relative /LOG= path is taken from the current folder at the start (which
// deployment tools set where they like), and the header names it whole.
TEST_F(SilentStops, RelativeLogPathIsMadeWhole)
{
    FakeWindows(VER_PLATFORM_WIN32_WINDOWS, 4, 10);
    ::CreateDirectoryA((logFolder + "\\sub").c_str(), nullptr);
    const CurrentFolder current(logFolder + "\\sub");
    struct Case {
        std::string given, whole;
    };
    const Case cases[] = {
        { "relative run.log", logFolder + "\\sub\\relative run.log" },
        { "..\\up.log", logFolder + "\\up.log" },
        { ".\\x\\..\\dotted.log", logFolder + "\\sub\\dotted.log" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(ExitWindowsNotSupported, Launch("/S /LOG=" + c.given));
        const std::vector<std::string> log = Log(c.whole);
        EXPECT_TRUE(HasLine(log, "Korvel: log file: " + c.whole + "")) << ReadTextFile(c.whole);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ("Korvel: exit code 1150: this Windows is not supported", log.back());
    }
}

// Opened for appending only: Windows then puts every write at the end of the
// file as it is at that moment, so two runs writing into one log never write
// over each other's lines. Wine does not keep that promise (measured: two
// writers lose lines with either kind of handle), so the test asks what the
// program asks of Windows.
TEST_F(SilentStops, LogIsOpenedForAppendingOnly)
{
    FakeWindows(VER_PLATFORM_WIN32_WINDOWS, 4, 10);
    g_Win.CreateFileA = RecordLogOpen;
    g_logOpened.clear();
    EXPECT_EQ(ExitWindowsNotSupported, Launch(Switches()));
    EXPECT_EQ(LogPath(), g_logOpened);
    EXPECT_EQ(static_cast<DWORD>(FILE_APPEND_DATA), g_logAccess & (FILE_APPEND_DATA | FILE_WRITE_DATA | GENERIC_WRITE |
                                                                   GENERIC_ALL));
    EXPECT_EQ("Korvel: exit code 1150: this Windows is not supported", Log().back());
}

// A log file that is there already is written into only when an
// administrator or the system made it and it is no link: one that another
// account made first (Wine keeps no owners: through the seam), or a hard link
// to another file (a real one), is left as it is, and the run writes its log
// elsewhere and says so.
TEST_F(SilentStops, LogMadeFirstByAnotherAccountOrLinkedIsNotWrittenInto)
{
    FakeWindows(VER_PLATFORM_WIN32_WINDOWS, 4, 10);
    const std::string defaultLog = logFolder + "\\Korvel_install.log";
    const std::string elsewhere = logFolder + "\\elsewhere.txt";
    struct Case {
        const char* what;
        bool named;   // the log /LOG= names, or the default one
        bool linked;  // a hard link to another file, or another account's file
    };
    const Case cases[] = {
        { "named log made by another account", true, false },
        { "named log linked to another file", true, true },
        { "default log made by another account", false, false },
        { "default log linked to another file", false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveTree(logFolder);
        ::CreateDirectoryA(logFolder.c_str(), nullptr);
        const std::string planted = c.named ? LogPath() : defaultLog;
        if (c.linked) {
            WriteTextFile(elsewhere, "theirs\r\n");
            ASSERT_TRUE(::CreateHardLinkA(planted.c_str(), elsewhere.c_str(), nullptr));
        } else {
            WriteTextFile(planted, "theirs\r\n");
            AnswerOtherOwner(planted);
        }

        EXPECT_EQ(ExitWindowsNotSupported, Launch(c.named ? Switches() : "/S"));
        EXPECT_EQ("theirs\r\n", ReadTextFile(planted));
        if (c.linked) {
            EXPECT_EQ("theirs\r\n", ReadTextFile(elsewhere));
        }

        // The log the run wrote instead: the default one, or a new one beside it.
        std::string written = defaultLog;
        if (!c.named) {
            WIN32_FIND_DATAA found;
            HANDLE search = ::FindFirstFileA((logFolder + "\\Korvel_install-*.log").c_str(), &found);
            ASSERT_NE(INVALID_HANDLE_VALUE, search);
            written = logFolder + "\\" + found.cFileName;
            EXPECT_FALSE(::FindNextFileA(search, &found));
            ::FindClose(search);
        }
        const std::vector<std::string> log = Log(written);
        EXPECT_TRUE(HasLine(log, "Korvel: the log file " + planted + " cannot be opened (not written into: " +
                                     (c.linked ? "it is a link to another file" : "another account made it") +
                                     "); this log is written instead"))
            << ReadTextFile(written);
        EXPECT_TRUE(HasLine(log, "Korvel: log file: " + written));
        ASSERT_FALSE(log.empty());
        EXPECT_EQ("Korvel: exit code 1150: this Windows is not supported", log.back());
    }
}

TEST_F(SilentChecks, LoggerPluggedInStopsWithItsCode)
{
    SetupTableGuard table;
    FakeLogger& logger = InstallFakeLogger();
    logger.Plug(true);
    EXPECT_EQ(ExitLoggerPluggedIn, Launch(Switches()));
    EXPECT_EQ(0u, logger.OpenHandles()) << "the logger handle is closed";
    EXPECT_FALSE(EventExists());
    ExpectNothingChanged();
    const std::vector<std::string> log = Log();
    EXPECT_TRUE(HasLine(log, "Korvel: decision: a data logger is plugged in; unplug it"));
    EXPECT_EQ("Korvel: exit code 2404: a data logger is plugged in", log.back());
}

// A logger that another program holds: the interactive check says so in a
// box; the unattended one only logs it, and stops.
TEST_F(SilentChecks, LoggerHeldByAnotherProgramStopsWithoutABox)
{
    SetupTableGuard table;
    FakeLogger& logger = InstallFakeLogger();
    logger.Plug(true);
    // The logger's driver refuses the open while another program holds the device.
    logger.device.openError = ERROR_NOACCESS;
    EXPECT_EQ(ExitLoggerPluggedIn, Launch(Switches()));
    ExpectNothingChanged();
    EXPECT_TRUE(HasLine(Log(), "Korvel: decision: a data logger is plugged in and another program uses it"));
}

TEST_F(SilentChecks, AnotherInstanceHoldsTheGuard)
{
    ScopedHandle other(::CreateEventA(nullptr, TRUE, TRUE, kInstanceEvent));
    ASSERT_TRUE(other.Valid());
    EXPECT_EQ(ExitAlreadyRunning, Launch(Switches()));
    ExpectNothingChanged();
    const std::vector<std::string> log = Log();
    EXPECT_TRUE(HasLine(log, "Korvel: decision: another Korvel is running"));
    EXPECT_EQ("Korvel: exit code 1618: another Korvel is running", log.back());
}

// Ostrand stays busy: the engine's retry prompt would ask; the unattended
// run's engine is silent, copies the files and asks for a restart: 3010.
TEST_F(SilentRun, BusyOstrandEndsInARestartRequest)
{
    ReenumerateLikeWindows();
    OstrandInUse(1, 2);
    EXPECT_EQ(ExitRestartRequired, Launch(Switches()));

    const std::vector<std::string> log = Log();
    EXPECT_TRUE(HasLine(log, "Korvel: decision: no earlier driver is installed: a first installation"));
    EXPECT_TRUE(HasLine(log, "Please reboot the computer"));
    EXPECT_TRUE(HasLine(log, "STATUS_REBOOT_REQUIRED"));
    EXPECT_TRUE(HasLine(log, "Korvel: the driver is installed; Windows asked for a restart")) << ReadTextFile(LogPath());
    EXPECT_EQ("Korvel: exit code 3010: installed; Windows must be restarted to complete the installation", log.back());
    EXPECT_TRUE(EventExists()) << "the guard is held until the process ends";

    // What the run installed.
    for (const char* name : { "Vexo_USBdrv_2008.inf", "Vexo_USBdrv_2008.PNF", "Vexo_USBdrv10_02.inf", "Vexo_USBdrv10_02.PNF" })
        ::DeleteFileA((InfDir() + name).c_str());
    RemoveDevicesWithHardwareId(kOstrandId);
    for (const char* name : { "Vexo_USBdrv10_01.sys", "Vexo_USBdrv64_10_02.sys" }) {
        ::DeleteFileA((DriversDir() + name).c_str());
        ::DeleteFileA((WindowsDir() + "\\System32\\Drivers\\" + name).c_str());
    }
}


// The instance guard as a new process would find it: free. Each run takes
// an event of its own, so one test program can make several whole runs.
HANDLE WINAPI FreshGuard(LPSECURITY_ATTRIBUTES security, BOOL manualReset, BOOL initialState, LPCSTR name)
{
    const bool guard = name && std::string(name).find("Vexo_USB_Automatic_Install") != std::string::npos;
    return RealWin().CreateEventA(security, manualReset, initialState, guard ? nullptr : name);
}

using SilentUnsigned = SilentLaunch;

// 64-bit Windows 10 and 11 refuse a package whose signature they do not
// trust. Whichever step meets the refusal, the run fails with 1603 and the
// log says why, in the engine's words and the run's; it never ends as
// installed, nor as a restart.
TEST_F(SilentUnsigned, RefusedAtEachStepThatInstallsEndsIn1603WithTheReason)
{
    struct Case {
        InstallEntry entry;
        DWORD error;
        bool ostrandBusy;  // the silent engine copies the driver files for the next start
    };
    const Case cases[] = {
        { InstallEntry::InfCopy, 0x800B0100, false },
        { InstallEntry::DriverUpdate, 0xE0000242, false },
        { InstallEntry::FileQueueCommit, 0xE0000247, true },
    };
    const auto hasText = [](const std::vector<std::string>& lines, const std::string& text) {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(InstallEntryName(c.entry));
        SeamGuard each;
        g_Win.CreateEventA = FreshGuard;
        ReenumerateLikeWindows();
        if (c.ostrandBusy) OstrandInUse(1, 2);
        RefuseInstallEntry(c.entry, c.error);
        ::DeleteFileA(LogPath().c_str());

        EXPECT_EQ(ExitInstallFailed, Launch(Switches()));
        EXPECT_LT(0, RefusedCalls());
        const std::vector<std::string> log = Log();
        const std::string reason = SignatureErrorReason(c.error);
        const std::string fault = GetSignatureText(TxtNotSignedForWindows) + " (" + reason + ")";
        EXPECT_TRUE(hasText(log, " is not signed for this Windows; Windows refused it (" + reason + ")"))
            << ReadTextFile(LogPath());
        EXPECT_TRUE(HasLine(log, "     " + fault));
        EXPECT_TRUE(HasLine(log, "Korvel: the installation failed: " + fault)) << ReadTextFile(LogPath());
        EXPECT_TRUE(HasLine(log, "STATUS_FAILURE"));
        EXPECT_FALSE(hasText(log, "Korvel: the driver is installed"));
        ASSERT_FALSE(log.empty());
        EXPECT_EQ("Korvel: exit code 1603: the installation failed", log.back());
        RemoveRunLeftovers();
    }
}

// --- The driver's removal ("/UNINSTALL") ---

// An entry as an installation leaves it; a refused removal keeps it.
void PlantEntry()
{
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, UninstallEntryPath().c_str(), 0, nullptr, 0,
                                               KEY_ALL_ACCESS | EntryRegistryView(), nullptr, &key, nullptr));
    ::RegSetValueExA(key, "DisplayName", 0, REG_SZ, reinterpret_cast<const BYTE*>("Vexo-USB driver"), 16);
    ::RegCloseKey(key);
}

TEST_F(SilentStops, RemovalRefusedBeforeAnythingChanges)
{
    PlantEntry();
    struct Case {
        const char* name;
        DWORD platform, major, minor;
        int code;
        const char* decision;
    };
    const Case cases[] = {
        { "Windows 98", VER_PLATFORM_WIN32_WINDOWS, 4, 10, 1150,
          "Korvel: decision: the driver installs on Windows 2000, XP, Vista, 7, 8, 8.1, 10 and 11 only; nothing was changed" },
        { "Windows XP", VER_PLATFORM_WIN32_NT, 5, 1, 740,
          "Korvel: decision: this account is not an administrator; start the removal as an administrator or as the "
          "system account; nothing was changed" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeamGuard each;
        FakeWindows(c.platform, c.major, c.minor);
        g_Win.OpenProcessToken = NoToken;
        ::DeleteFileA(LogPath().c_str());
        EXPECT_EQ(c.code, Launch("/UNINSTALL /S /LOG=" + LogPath()));
        const std::vector<std::string> log = Log();
        EXPECT_TRUE(HasLine(log, "Korvel: unattended removal, started "));
        EXPECT_TRUE(HasLine(log, c.decision));
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(0u, log.back().find("Korvel: exit code " + std::to_string(c.code) + ": ")) << log.back();
        EXPECT_EQ("Vexo-USB driver", UninstallEntryValue("DisplayName"));
        ExpectNothingChanged();
        EXPECT_FALSE(EventExists());
    }
    EXPECT_TRUE(boxes->empty());
    RemoveRegistration();
}

// Windows on ARM, where neither build of the driver loads: the installation
// and the removal stop before anything is looked at or changed, with the
// pane's reason in the log. Windows 7 stands for the class that 8 and later
// take; the account is an administrator, so nothing else would stop them.
TEST_F(SilentStops, WindowsOnArmStopsBeforeAnythingChanges)
{
    PlantEntry();
    for (const std::string switches : { "/S /LOG=", "/UNINSTALL /S /LOG=" }) {
        SCOPED_TRACE(switches);
        SeamGuard each;
        FakeWindows(VER_PLATFORM_WIN32_NT, 6, 1);
        AnswerArm64();
        ::DeleteFileA(LogPath().c_str());
        EXPECT_EQ(ExitWindowsNotSupported, Launch(switches + LogPath()));
        const std::vector<std::string> log = Log();
        EXPECT_TRUE(HasLine(log, "Korvel: Windows: Windows 7, ARM64"));
        EXPECT_TRUE(HasLine(log, "Korvel: decision: this PC has an ARM64 processor; neither driver of the package "
                                 "(32-bit, x64) can load on it; nothing was changed"));
        for (const std::string& line : Lines(GetPlatformText(TxtNoPackageForProcessor)))
            EXPECT_TRUE(HasLine(log, line)) << line;
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(0u, log.back().find("Korvel: exit code 1150: ")) << log.back();
        EXPECT_EQ("Vexo-USB driver", UninstallEntryValue("DisplayName"));
        ExpectNothingChanged();
        EXPECT_FALSE(EventExists());
    }
    RemoveRegistration();
}

TEST_F(SilentStops, RemovalSwitchesNotUnderstoodGoToTheDefaultLog)
{
    EXPECT_EQ(ExitBadSwitch, Launch("/uninstall /quiet"));
    const std::vector<std::string> log = Log(logFolder + "\\Korvel_install.log");
    EXPECT_TRUE(HasLine(log, "Korvel: unattended removal, started "));
    EXPECT_TRUE(HasLine(log, "Korvel: the switches \"/uninstall /quiet\" are not understood: expected /UNINSTALL"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ("Korvel: exit code 87: the command line is not understood", log.back());
    EXPECT_FALSE(EventExists());
}

TEST_F(SilentChecks, RemovalStopsForAPluggedInLoggerAndASecondInstance)
{
    PlantEntry();
    {
        SetupTableGuard table;
        FakeLogger& logger = InstallFakeLogger();
        logger.Plug(true);
        EXPECT_EQ(ExitLoggerPluggedIn, Launch("/UNINSTALL /S /LOG=" + LogPath()));
        EXPECT_EQ(0u, logger.OpenHandles()) << "the logger handle is closed";
    }
    EXPECT_FALSE(EventExists());
    EXPECT_TRUE(HasLine(Log(), "Korvel: decision: a data logger is plugged in; unplug it, then start the removal again"));
    EXPECT_EQ("Korvel: exit code 2404: a data logger is plugged in", Log().back());

    ScopedHandle other(::CreateEventA(nullptr, TRUE, TRUE, kInstanceEvent));
    ASSERT_TRUE(other.Valid());
    EXPECT_EQ(ExitAlreadyRunning, Launch("/UNINSTALL /S /LOG=" + LogPath()));
    EXPECT_TRUE(HasLine(Log(), "Korvel: decision: another Korvel is running; start the removal again later"));
    EXPECT_EQ("Vexo-USB driver", UninstallEntryValue("DisplayName"));
    ExpectNothingChanged();
    RemoveRegistration();
}

// With the panels: the question is the one box before anything happens; a
// No changes nothing. A second instance is told so, and asks nothing.
using RemovalPrompts = SilentLaunch;

TEST_F(RemovalPrompts, OneQuestionAndNoChangesNothing)
{
    PlantEntry();
    boxes = &RecordMessageBoxes({ IDNO });
    EXPECT_EQ(0, LaunchWithPanels("/UNINSTALL"));
    ASSERT_EQ(1u, boxes->size());
    EXPECT_EQ(GetRemovalText(TxtRemovalQuestion), (*boxes)[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_SYSTEMMODAL), (*boxes)[0].type);
    EXPECT_EQ("Vexo-USB driver", UninstallEntryValue("DisplayName"));
    ExpectNothingChanged();

    // The guard is the process's now: a second start is told, and not asked.
    boxes->clear();
    EXPECT_EQ(0, LaunchWithPanels("/UNINSTALL"));
    ASSERT_EQ(1u, boxes->size());
    EXPECT_EQ(GetMessageText(MsgAlreadyRunning), (*boxes)[0].text);
    boxes->clear();
    RemoveRegistration();
}

using RemovalWithoutRights = SilentLaunch;

TEST_F(RemovalWithoutRights, TheAdministratorMessageOnEveryWindows)
{
    PlantEntry();
    FakeWindows(VER_PLATFORM_WIN32_NT, 5, 1);
    g_Win.OpenProcessToken = NoToken;
    EXPECT_EQ(0, LaunchWithPanels("/UNINSTALL"));
    ASSERT_EQ(1u, boxes->size());
    EXPECT_EQ("You must run this program as Administrator", (*boxes)[0].text);
    EXPECT_EQ("Vexo-USB driver", UninstallEntryValue("DisplayName"));
    EXPECT_FALSE(EventExists());
    boxes->clear();
    RemoveRegistration();
}

// A standard user's removal from Vista on: Windows is asked, once, to run the
// program's own file elevated with the same switches; that run's exit code is
// handed on. Refused, the removal says so: 740 unattended, the administrator
// message with the panels. Windows' elevation comes through the seam (the
// shell's entry as the program binds it); the elevated run is a process that
// ends with a chosen code. The token is asked once per process, hence a suite
// of its own.
using RemovalElevation = SilentLaunch;

struct ElevationRequest {
    std::string verb, file, parameters, directory;
    ULONG mask;
};
std::vector<ElevationRequest> g_elevations;
DWORD g_elevatedExit = 0;
DWORD g_elevationRefusal = 0;

BOOL WINAPI FakeShellExecuteEx(SHELLEXECUTEINFOA* info)
{
    g_elevations.push_back({ info->lpVerb ? info->lpVerb : "", info->lpFile ? info->lpFile : "",
                             info->lpParameters ? info->lpParameters : "", info->lpDirectory ? info->lpDirectory : "",
                             info->fMask });
    if (g_elevationRefusal) {
        ::SetLastError(g_elevationRefusal);
        return FALSE;
    }
    // The elevated run: a process that ends with the chosen code.
    std::string line = "cmd.exe /c exit " + std::to_string(g_elevatedExit);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                          &process))
        return FALSE;
    ::CloseHandle(process.hThread);
    info->hProcess = process.hProcess;
    return TRUE;
}

FARPROC WINAPI BindFakeShell(HMODULE module, LPCSTR name)
{
    if (reinterpret_cast<ULONG_PTR>(name) > 0xFFFF && std::string(name) == "ShellExecuteExA")
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(FakeShellExecuteEx));
    return RealWin().GetProcAddress(module, name);
}

TEST_F(RemovalElevation, AskedOnceFromVistaOnAndRefusalSaysSo)
{
    PlantEntry();
    const std::string program = folder + "\test_silent_run.exe";
    const std::string quiet = "/UNINSTALL /S /LOG=" + LogPath();
    char current[MAX_PATH] = {};
    ::GetCurrentDirectoryA(sizeof current, current);
    struct Case {
        const char* name;
        DWORD major, minor;
        std::string tail;
        DWORD refusal;       // 0: Windows runs the elevated copy
        bool alreadyAsked;   // the run that started this one asked already
        int code;            // the exit code of this run
        size_t asked;        // elevation requests
        const char* logLine; // for the unattended removal
    };
    const Case cases[] = {
        { "unattended on Vista, run elevated", 6, 0, quiet, 0, false, 3010, 1,
          "Korvel: decision: this account is not an administrator; Windows ran the removal elevated, which ended "
          "with exit code 3010" },
        { "unattended on 7, run elevated and failed", 6, 1, quiet, 0, false, 1603, 1,
          "Korvel: decision: this account is not an administrator; Windows ran the removal elevated, which ended "
          "with exit code 1603" },
        { "unattended, the user says no", 6, 1, quiet, ERROR_CANCELLED, false, 740, 1,
          "Korvel: decision: this account is not an administrator, and Windows did not run the removal elevated (" },
        { "unattended, started by a run that asked", 6, 1, quiet, 0, true, 740, 0,
          "Korvel: decision: this account is not an administrator; start the removal as an administrator" },
        { "unattended on XP, no elevation there", 5, 1, quiet, 0, false, 740, 0,
          "Korvel: decision: this account is not an administrator; start the removal as an administrator" },
        { "with the panels, run elevated", 6, 1, "/UNINSTALL", 0, false, 0, 1, nullptr },
        { "with the panels, run elevated and failed", 6, 1, "/UNINSTALL", 0, false, 1603, 1, nullptr },
        { "with the panels, the user says no", 6, 1, "/UNINSTALL", ERROR_CANCELLED, false, 0, 1, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeamGuard each;
        FakeWindows(VER_PLATFORM_WIN32_NT, c.major, c.minor);
        g_Win.OpenProcessToken = NoToken;
        g_Win.GetProcAddress = BindFakeShell;
        g_elevations.clear();
        g_elevatedExit = static_cast<DWORD>(c.code);
        g_elevationRefusal = c.refusal;
        ScopedHandle asked;
        if (c.alreadyAsked) asked.Reset(::CreateEventA(nullptr, TRUE, FALSE, "Local\\Vexo_USB_Removal_Elevation"));
        ::DeleteFileA(LogPath().c_str());
        boxes->clear();

        UseCommandLine("\"" + program + "\" " + c.tail);
        UseProgramFile(program);
        App().m_nExitCode = 0;
        EXPECT_EQ(0, App().RunLaunchSequence());
        EXPECT_EQ(c.code, App().m_nExitCode);
        ASSERT_EQ(c.asked, g_elevations.size());
        if (c.asked) {
            EXPECT_EQ("runas", g_elevations[0].verb);
            EXPECT_EQ(program, g_elevations[0].file);
            EXPECT_EQ(c.tail, g_elevations[0].parameters);
            EXPECT_EQ(current, g_elevations[0].directory);
            EXPECT_TRUE(g_elevations[0].mask & SEE_MASK_NOCLOSEPROCESS) << "waited for";
        }
        if (c.logLine) {
            EXPECT_TRUE(HasLine(Log(), c.logLine)) << ReadTextFile(LogPath());
            EXPECT_EQ(0u, Log().back().find("Korvel: exit code " + std::to_string(c.code) + ": ")) << Log().back();
            EXPECT_TRUE(boxes->empty());
        } else {
            // Refused with the panels: the administrator message, nothing else.
            const bool refused = c.refusal != 0;
            ASSERT_EQ(refused ? 1u : 0u, boxes->size());
            if (refused) EXPECT_EQ("You must run this program as Administrator", (*boxes)[0].text);
        }
        EXPECT_EQ("Vexo-USB driver", UninstallEntryValue("DisplayName"));
        ExpectNothingChanged();
        EXPECT_FALSE(EventExists());
        boxes->clear();
    }
    RemoveRegistration();
}

// The uninstallation of the earlier package asks for a restart (the removed
// device's driver stays loaded); the installation asks for none. The engine
// forgets the first answer at its next call; the run ends in 3010 all the same.
TEST_F(SilentRestart, AskedForWhileTheEarlierPackageIsUninstalled)
{
    ASSERT_TRUE(PlantDevice("USB\\VID_5F3C&PID_0101"));
    RemovedDevicesAskForRestart();
    EXPECT_EQ(ExitRestartRequired, Launch(Switches()));

    const std::vector<std::string> log = Log();
    const std::string deletionInf = Is64BitWindows() ? "Vexo_USBdrvDEL64_10_02.inf" : "Vexo_USBdrvDEL.inf";
    const auto at = [&](const std::string& prefix) {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].compare(0, prefix.size(), prefix) == 0) return i;
        return log.size();
    };
    // The uninstallation's request answers with a restart, the pane says so;
    // the installation's does not.
    EXPECT_LT(at("STATUS_REBOOT_REQUIRED"), at("STATUS_SUCCESS"));
    EXPECT_EQ(at("     " + deletionInf) + 1, at("Please reboot the computer"));
    EXPECT_LT(at("STATUS_SUCCESS"), log.size());
    EXPECT_TRUE(HasLine(log, "Korvel: the driver is installed; Windows asked for a restart")) << ReadTextFile(LogPath());
    EXPECT_EQ("Korvel: exit code 3010: installed; Windows must be restarted to complete the installation", log.back());

    // What the run installed, the driver file too.
    RemoveRunLeftovers();
    RemoveRegistration();
}

// Windows would ask the user during the driver update (whether to trust the
// publisher): the unattended run tells the setup library that nobody may be
// asked, so the update fails rather than wait, and the run ends in 1603 with
// the reason in the log, without a box.
using SilentPrompt = SilentLaunch;

TEST_F(SilentPrompt, AnUpdateThatWouldAskFailsTheRunWithItsReason)
{
    ASSERT_TRUE(PlantDevice("USB\\VID_5F3C&PID_0101"));
    DriverUpdatesNeedTheUser();
    EXPECT_EQ(ExitInstallFailed, Launch(Switches()));

    const std::vector<std::string> log = Log();
    EXPECT_TRUE(HasLine(log, "Korvel: the installation failed in step: installation of the driver package"))
        << ReadTextFile(LogPath());
    EXPECT_NE(std::string::npos, ReadTextFile(LogPath()).find("Windows needed an answer from the user, which a "
                                                              "silent installation cannot give"))
        << ReadTextFile(LogPath());
    EXPECT_EQ("Korvel: exit code 1603: the installation failed", log.back());
    RemoveRunLeftovers();
    RemoveRegistration();
}

// The earlier package's uninstallation fails (the engine cannot read the
// deletion INF's models): the earlier driver stays, so the run fails and
// names the step, although the new package went in after it.
using SilentUninstallFails = SilentLaunch;

TEST_F(SilentUninstallFails, TheRunFailsAndNamesTheStep)
{
    ReenumerateLikeWindows();
    const std::string parked =
        folder + (Is64BitWindows() ? "\\64BIT\\DriverDEL\\Vexo_USBdrvDEL64_10_02.___" : "\\DriverDEL\\Vexo_USBdrvDEL.___");
    ASSERT_TRUE(FileExists(parked));
    WriteTextFile(parked, "[Version]\r\nSignature=\"$Windows NT$\"\r\nClass=VexoLogger\r\n");
    EXPECT_EQ(ExitInstallFailed, Launch(Switches()));

    const std::vector<std::string> log = Log();
    EXPECT_NE(std::string::npos, ReadTextFile(LogPath()).find("Failed uninstallation")) << ReadTextFile(LogPath());
    EXPECT_TRUE(HasLine(log, "Korvel: the installation failed in step: uninstallation of the earlier driver "
                             "package: the earlier driver package could not be uninstalled"))
        << ReadTextFile(LogPath());
    EXPECT_EQ("Korvel: exit code 1603: the installation failed", log.back());
    RemoveRunLeftovers();
    RemoveRegistration();
}

} // namespace
