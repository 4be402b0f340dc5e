// The driver's removal on the prefix's real files, registry, services and
// device tree, with the real engine in-process, after a real installation:
// what it removes and reports, in its order; what it leaves of other
// products; how it ends when nothing is installed, when a device refuses to
// go, when a driver file is held, and when the kept program removes itself.
#include <gtest/gtest.h>
#include <winsvc.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "catalogue/catalogue.h"
#include "support/other_entry.h"
#include "catalogue/message_ids.h"
#include "catalogue/removal_texts.h"
#include "framework/seam.h"
#include "install/removal_sequence.h"
#include "install/run_sequence.h"
#include "platform/platform.h"
#include "platform/setup_library.h"
#include "support/recording_log_sink.h"
#include "support/seam_guard.h"
#include "support/services.h"
#include "support/setup_table_guard.h"
#include "support/test_app.h"
#include "tools/prefixkit/prefix_kit.h"

namespace {

const char kLoggerId[] = "USB\\VID_5F3C&PID_0101";
const char kSiblingId[] = "USB\\VID_5F3C&PID_0102";
const char kProgram[] = "test_install_run_procedures.exe";
const char kOurService[] = "KorvelTestVexoDrv";
const char kOtherService[] = "KorvelTestOtherDrv";
const char kOtherEntry[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KorvelTestOtherProduct";

// The procedures with a pane that keeps every text, and watchers that note nothing.
class CRecordedProcedures : public CInstallProcedures, public CRunWatcher, public CRemovalWatcher {
public:
    CRecordedProcedures() : CInstallProcedures(0) {}
    bool GoOnWithInstallation() override { return true; }
    void RemovalStarting() override { pane += "<starting>"; }
    std::string pane;

protected:
    void ShowProgress(const std::string& text) override { pane += text; }
};

std::vector<std::string> PaneLines(const std::string& pane)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : pane) {
        if (c == '\r') continue;
        if (c == '\n') {
            if (!line.empty()) lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool MakeService(const char* name, const char* image)
{
    SC_HANDLE manager = ::OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    if (!manager) return false;
    SC_HANDLE made = ::CreateServiceA(manager, name, name, SERVICE_ALL_ACCESS, SERVICE_KERNEL_DRIVER,
                                      SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, image, nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
    if (made) ::CloseServiceHandle(made);
    ::CloseServiceHandle(manager);
    return made != nullptr;
}

class RemovalSequence : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clean();
        App().m_nWinCode = GetWindowsCode();
        App().m_nWinClass = WindowsClassOf(App().m_nWinCode);
        App().m_bReinstall = 0;
        App().m_bInstallMode = 1;
        App().SetupPaths();
        // The program beside its package, as a user starts it.
        folder = MakeProgramFolder("removal");
        program = folder + "\\" + kProgram;
        char self[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, self, sizeof self);
        ASSERT_TRUE(::CopyFileA(self, program.c_str(), FALSE));
        UseProgramFile(program);
        UseCommandLine("\"" + program + "\"");
        ReenumerateLikeWindows();
        RecordPauses();
        boxes = &RecordMessageBoxes();
        LogLines().clear();
        run.m_strLogName = "Vexo_USBins2008.txt";
        run.m_strBackslash = "\\";

        // Another product's INF copy, entry, driver service and device.
        otherInf = planted.Add(InfDir() + "oem9932.inf", "[Version]\r\n[Models]\r\n%Dev% = Install, PCI\\VEN_8086&DEV_7110\r\n");
        otherPnf = planted.Add(InfDir() + "oem9932.PNF", "precompiled");
        ASSERT_TRUE(MakeOtherEntry(kOtherEntry));
        ASSERT_TRUE(MakeService(kOtherService, "\\SystemRoot\\System32\\drivers\\othervendor.sys"));
        ASSERT_TRUE(PlantDevice(kSiblingId));
    }
    void TearDown() override
    {
        EXPECT_TRUE(boxes->empty()) << (*boxes)[0].text;
        Clean();
        RemoveTree(folder);
    }
    static void Clean()
    {
        RemoveRunLeftovers();
        RemoveDevicesWithHardwareId(kSiblingId);
        DeleteServiceIfThere(kOurService);
        DeleteServiceIfThere(kOtherService);
        ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, kOtherEntry);
    }

    // A first installation through the run of START, with a second logger
    // that was plugged in once and the service a package makes for the
    // driver file; then the state of a fresh run.
    void Install()
    {
        ASSERT_TRUE(PlantDevice(kLoggerId));
        ASSERT_TRUE(PlantDevice(kLoggerId));
        CRunSequence sequence(run, run);
        ASSERT_EQ(RunEnd::Installed, sequence.Run(0)) << run.pane;
        ASSERT_NE("no entry", UninstallEntryValue("UninstallString"));
        ASSERT_TRUE(FileExists(KeptFolderPath()));
        ASSERT_TRUE(MakeService(kOurService, is64 ? "\\SystemRoot\\System32\\drivers\\Vexo_USBdrv64_10_02.sys"
                                                  : "\\SystemRoot\\System32\\drivers\\Vexo_USBdrv10_01.sys"));
        run.pane.clear();
        LogLines().clear();
    }

    RemovalEnd Remove()
    {
        CRemovalSequence removal(run, run);
        const RemovalEnd end = removal.Run(0);
        EXPECT_EQ(RemovalStep::Finished, removal.Step());
        return end;
    }

    void ExpectOtherProductsKept()
    {
        EXPECT_TRUE(FileExists(otherInf));
        EXPECT_TRUE(FileExists(otherPnf));
        HKEY key;
        EXPECT_EQ(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kOtherEntry, 0, KEY_READ, &key));
        ::RegCloseKey(key);
        EXPECT_TRUE(ServiceExists(kOtherService));
        EXPECT_EQ(1, CountDevicesWithHardwareId(kSiblingId));
    }

    // The pane's lines that begin with a text.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& line : PaneLines(run.pane))
            if (StartsWith(line, prefix)) found.push_back(line);
        return found;
    }
    // In the drivers folder as the program derives it.
    std::string DriverFile() const
    {
        return App().m_strDriversDir + (is64 ? "Vexo_USBdrv64_10_02.sys" : "Vexo_USBdrv10_01.sys");
    }
    std::string KeptProgram() const { return KeptFolderPath() + "\\" + kProgram; }

    const bool is64 = Is64BitWindows();
    SeamGuard seam;
    PlantedFiles planted;
    std::vector<BoxRecord>* boxes = nullptr;
    std::string folder, program, otherInf, otherPnf;
    CRecordedProcedures run;
};

TEST_F(RemovalSequence, NothingInstalledChangesNothing)
{
    EXPECT_EQ(RemovalEnd::NothingInstalled, Remove());
    EXPECT_EQ("<starting>" + GetRemovalText(TxtNothingToRemove), run.pane);
    // No engine request.
    EXPECT_TRUE(LogLinesStartingWith("Command line:").empty());
    ExpectOtherProductsKept();
    EXPECT_EQ("no entry", UninstallEntryValue("DisplayName"));
}

TEST_F(RemovalSequence, EverythingOfTheDriverGoesAndNothingElse)
{
    Install();
    ASSERT_FALSE(HasFatalFailure());
    const int devicesBefore = CountDevicesWithHardwareId(kLoggerId) + CountDevicesWithHardwareId("*OSTRAND6");
    EXPECT_EQ(RemovalEnd::Removed, Remove()) << run.pane;
    EXPECT_EQ(0, CountDevicesWithHardwareId("*OSTRAND6"));

    // In the pane, in this order: the package, the devices, the service, the
    // driver files, the entry, the kept copy.
    const std::vector<std::string> lines = PaneLines(run.pane);
    ASSERT_GE(lines.size(), 7u) << run.pane;
    EXPECT_EQ("<starting>" + GetRemovalText(TxtUninstallPackage) + (is64 ? "Vexo_USBdrvDEL64_10_02.inf" : "Vexo_USBdrvDEL.inf"),
              lines[0]);
    // Both loggers, and the Ostrand root device the installation made where it
    // made one (its class is the logger's).
    EXPECT_EQ(static_cast<size_t>(devicesBefore),
              LinesStartingWith(GetRemovalText(TxtRemoveDevice) + "ROOT\\VEXOLOGGER\\").size()) << run.pane;
    EXPECT_EQ(std::vector<std::string>{ GetRemovalText(TxtRemoveService) + kOurService },
              LinesStartingWith(GetRemovalText(TxtRemoveService)));
    const std::string kept = KeptFolderPath();
    const std::vector<std::string> tail(lines.end() - 4, lines.end());
    EXPECT_EQ((std::vector<std::string>{
                  GetRemovalText(TxtRemoveEntry) + "Vexo-USB driver", GetMessageText(MsgDelete) + KeptProgram(),
                  GetMessageText(MsgDelete) + kept +
                      (is64 ? "\\64BIT\\DriverDEL\\Vexo_USBdrvDEL64_10_02.___" : "\\DriverDEL\\Vexo_USBdrvDEL.___"),
                  GetMessageText(MsgDelete) + kept }),
              tail);
    const size_t service = std::find(lines.begin(), lines.end(), GetRemovalText(TxtRemoveService) + kOurService) -
                           lines.begin();
    const size_t driver = std::find(lines.begin(), lines.end(), GetMessageText(MsgDelete) + DriverFile()) - lines.begin();
    EXPECT_LT(service, driver);
    EXPECT_LT(driver, lines.size() - 4);

    EXPECT_EQ(0, CountDevicesWithHardwareId(kLoggerId));
    EXPECT_FALSE(ServiceExists(kOurService));
    EXPECT_FALSE(FileExists(DriverFile()));
    EXPECT_EQ("no entry", UninstallEntryValue("DisplayName"));
    EXPECT_FALSE(FileExists(kept));
    EXPECT_TRUE(PendingDeletions().empty());
    // The deletion INF is parked again in the package.
    EXPECT_TRUE(FileExists(folder + (is64 ? "\\64BIT\\DriverDEL\\Vexo_USBdrvDEL64_10_02.___" : "\\DriverDEL\\Vexo_USBdrvDEL.___")));
    ExpectOtherProductsKept();

    // Once more: nothing is left to remove.
    run.pane.clear();
    EXPECT_EQ(RemovalEnd::NothingInstalled, Remove());
}

// Started by the entry's command: the kept program cannot delete its own
// file, which goes at the next restart with the folder; no restart is asked
// for that alone.
TEST_F(RemovalSequence, TheKeptProgramLeavesItsOwnFileToTheNextRestart)
{
    Install();
    ASSERT_FALSE(HasFatalFailure());
    UseProgramFile(KeptProgram());
    EXPECT_EQ(RemovalEnd::Removed, Remove()) << run.pane;
    const std::vector<std::string> lines = PaneLines(run.pane);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(GetRemovalText(TxtDeleteAtRestart) + KeptProgram(), lines[lines.size() - 3]);
    EXPECT_EQ(GetRemovalText(TxtDeleteAtRestart) + KeptFolderPath(), lines.back());
    EXPECT_EQ((std::vector<std::string>{ KeptProgram(), KeptFolderPath() }), PendingDeletions());
    EXPECT_EQ("no entry", UninstallEntryValue("DisplayName"));
}

BOOL WINAPI RefuseRemovalInWow64(DI_FUNCTION function, HDEVINFO list, PSP_DEVINFO_DATA device)
{
    // What the setup library answers a 32-bit program on 64-bit Windows.
    if (function == DIF_REMOVE) {
        ::SetLastError(ERROR_IN_WOW64);
        return FALSE;
    }
    return ::SetupDiCallClassInstaller(function, list, device);
}

BOOL WINAPI RefuseSchedule(LPCSTR, LPCSTR, DWORD)
{
    ::SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

// The setup library's uninstall of a numbered INF copy as Windows 7 does it
// when forced: the copy, its PNF and the package in the driver store go.
// Wine 8 has no driver store; its uninstall only deletes the copy.
std::vector<std::string> g_storeUninstalls;
std::string g_storePackage;
bool g_storeRefuses = false;
BOOL WINAPI UninstallOemInf(PCSTR name, DWORD flags, PVOID)
{
    g_storeUninstalls.push_back(std::string(name) + " " + std::to_string(flags));
    if (g_storeRefuses) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    const std::string copy = InfDir() + name;
    if (!::DeleteFileA(copy.c_str())) return FALSE;
    ::DeleteFileA((copy.substr(0, copy.size() - 3) + "PNF").c_str());
    if (flags & SUOI_FORCEDELETE) RemoveTree(g_storePackage);
    return TRUE;
}
FARPROC WINAPI BindStoreUninstall(HMODULE module, LPCSTR name)
{
    if (reinterpret_cast<ULONG_PTR>(name) > 0xFFFF && std::string(name) == "SetupUninstallOEMInfA")
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(UninstallOemInf));
    return RealWin().GetProcAddress(module, name);
}

// A numbered INF copy of the package, as Windows 2000 and later name it
// (Wine keeps the INF's own name), and on 64-bit Windows its package in the
// driver store, which the installation probe looks for.
struct NumberedCopy {
    NumberedCopy(PlantedFiles& planted, bool is64)
        : inf(planted.Add(InfDir() + "oem9931.inf",
                          "[Version]\r\n[Models]\r\n%Dev% = Install, USB\\VID_5F3C&PID_0101\r\n")),
          pnf(planted.Add(InfDir() + "oem9931.PNF", "precompiled")),
          store(NativeSystemDir() + "DriverStore\\FileRepository\\vexo_usbdrv10_02.inf_amd64_5c2e07a1d9f3b846")
    {
        if (!is64) return;
        ::CreateDirectoryA((NativeSystemDir() + "DriverStore").c_str(), nullptr);
        ::CreateDirectoryA((NativeSystemDir() + "DriverStore\\FileRepository").c_str(), nullptr);
        ::CreateDirectoryA(store.c_str(), nullptr);
        WriteTextFile(store + "\\Vexo_USBdrv10_02.inf", "package");
    }
    ~NumberedCopy() { RemoveTree(store); }
    std::string inf, pnf, store;
};

// From Vista on the package leaves the driver store through the setup
// library's forced uninstall of each numbered copy of ours, and the probe
// then finds nothing; before Vista the copies are deleted as files.
TEST_F(RemovalSequence, NoPackageOfOursStaysInTheDriverStore)
{
    Install();
    ASSERT_FALSE(HasFatalFailure());
    NumberedCopy copy(planted, is64);
    g_storePackage = copy.store;
    g_storeUninstalls.clear();
    g_storeRefuses = false;
    g_Win.GetProcAddress = BindStoreUninstall;

    EXPECT_EQ(RemovalEnd::Removed, Remove()) << run.pane;
    const bool vistaOrLater = App().m_nWinClass == WinClassNT6;
    EXPECT_EQ(vistaOrLater ? std::vector<std::string>{ "oem9931.inf 1" } : std::vector<std::string>{},
              g_storeUninstalls);
    if (vistaOrLater) {
        EXPECT_EQ(std::vector<std::string>{ GetRemovalText(TxtUninstallPackage) + "oem9931.inf" },
                  LinesStartingWith(GetRemovalText(TxtUninstallPackage) + "oem"));
    }
    EXPECT_FALSE(FileExists(copy.inf));
    EXPECT_FALSE(FileExists(copy.pnf));
    if (vistaOrLater) {
        EXPECT_FALSE(FileExists(copy.store));
    }
    EXPECT_EQ(0, App().m_Probe.GetInstalledState());
    ExpectOtherProductsKept();
}

// A removal step that leaves something of the driver: the run fails and
// names it, the entry and the kept copy stay, and once the cause is gone the
// entry's removal, run again, succeeds.
TEST_F(RemovalSequence, AFailedRemovalKeepsTheEntryAndCanBeRunAgain)
{
    std::unique_ptr<SetupTableGuard> table;
    std::unique_ptr<HeldFile> held;
    std::unique_ptr<NumberedCopy> copy;
    const std::string delInf =
        folder + (is64 ? "\\64BIT\\DriverDEL\\Vexo_USBdrvDEL64_10_02.___" : "\\DriverDEL\\Vexo_USBdrvDEL.___");
    const std::string delInfAway = delInf + ".away";
    const bool vistaOrLater = App().m_nWinClass == WinClassNT6;
    struct Case {
        const char* name;
        std::function<void()> cause, cure;
        std::function<std::vector<std::string>()> named;  // the pane lines that name what stays
        bool needsVista;
    };
    const Case cases[] = {
        { "a device refuses to go (a 32-bit program on 64-bit Windows)",
          [&] {
              table.reset(new SetupTableGuard);
              g_SetupApi.SetupDiCallClassInstaller = RefuseRemovalInWow64;
          },
          [&] { table.reset(); },
          [&] {
              std::vector<std::string> lines;
              const std::vector<std::string> pane = PaneLines(run.pane);
              for (size_t i = 0; i + 1 < pane.size(); ++i)
                  if (StartsWith(pane[i], GetRemovalText(TxtRemoveDevice) + "ROOT\\VEXOLOGGER\\"))
                      lines.push_back(pane[i] + " / " + pane[i + 1]);
              return lines;
          },
          false },
        { "a held driver file that cannot even be scheduled",
          [&] {
              held.reset(new HeldFile(DriverFile(), 0));
              g_Win.MoveFileExA = RefuseSchedule;
          },
          [&] {
              held.reset();
              g_Win.MoveFileExA = RealWin().MoveFileExA;
          },
          [&] { return LinesStartingWith(GetRemovalText(TxtDeleteAtRestart) + DriverFile()); }, false },
        { "no deletion INF in the package",
          [&] { ASSERT_TRUE(::MoveFileA(delInf.c_str(), delInfAway.c_str())); },
          [&] { ASSERT_TRUE(::MoveFileA(delInfAway.c_str(), delInf.c_str())); },
          [&] { return LinesStartingWith("Impossible to uninstall driver."); }, false },
        { "a numbered INF copy of ours that cannot be deleted",
          [&] {
              copy.reset(new NumberedCopy(planted, false));
              held.reset(new HeldFile(copy->inf, FILE_SHARE_READ | FILE_SHARE_WRITE));
          },
          [&] { held.reset(); },
          [&] { return LinesStartingWith(GetRemovalText(TxtStillThere) + InfDir() + "oem9931.inf"); }, false },
        { "the driver store keeps the package",
          [&] {
              copy.reset(new NumberedCopy(planted, is64));
              g_storePackage = copy->store;
              g_storeRefuses = true;
              g_Win.GetProcAddress = BindStoreUninstall;
          },
          [&] { g_storeRefuses = false; },
          [&] {
              std::vector<std::string> lines;
              const std::vector<std::string> pane = PaneLines(run.pane);
              for (size_t i = 0; i + 1 < pane.size(); ++i)
                  if (pane[i] == GetRemovalText(TxtUninstallPackage) + "oem9931.inf") lines.push_back(pane[i + 1]);
              return lines;
          },
          true },
    };
    for (const Case& c : cases) {
        if (c.needsVista && !vistaOrLater) continue;
        SCOPED_TRACE(c.name);
        Install();
        ASSERT_FALSE(HasFatalFailure());
        c.cause();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(RemovalEnd::Failed, Remove()) << run.pane;
        const std::vector<std::string> named = c.named();
        EXPECT_FALSE(named.empty()) << run.pane;
        for (const std::string& line : named) EXPECT_FALSE(line.empty());
        EXPECT_EQ("Vexo-USB driver", UninstallEntryValue("DisplayName"));
        EXPECT_TRUE(FileExists(KeptFolderPath()));
        EXPECT_TRUE(FileExists(KeptFolderPath() + "\\" + kProgram));
        EXPECT_EQ((std::vector<std::string>{ GetRemovalText(TxtKeptForRetry) + "Vexo-USB driver",
                                             GetRemovalText(TxtKeptForRetry) + KeptFolderPath() }),
                  LinesStartingWith(GetRemovalText(TxtKeptForRetry)));
        // The engine's own boxes for its failed uninstall.
        boxes->clear();

        c.cure();
        ASSERT_FALSE(HasFatalFailure());
        run.pane.clear();
        const RemovalEnd again = Remove();
        EXPECT_TRUE(again == RemovalEnd::Removed || again == RemovalEnd::RestartNeeded) << run.pane;
        EXPECT_EQ("no entry", UninstallEntryValue("DisplayName"));
        EXPECT_FALSE(FileExists(KeptFolderPath()));
        EXPECT_FALSE(FileExists(DriverFile()));
        EXPECT_EQ(0, CountDevicesWithHardwareId(kLoggerId));
        copy.reset();
        ExpectOtherProductsKept();
        RemoveRegistration();
    }
}

// The driver file is held (the driver is still loaded): it is deleted at the
// next restart, and the removal asks for one.
TEST_F(RemovalSequence, AHeldDriverFileGoesAtTheNextRestart)
{
    Install();
    ASSERT_FALSE(HasFatalFailure());
    {
        HeldFile holder(DriverFile(), 0);
        ASSERT_TRUE(holder.IsOpen());
        EXPECT_EQ(RemovalEnd::RestartNeeded, Remove()) << run.pane;
    }
    EXPECT_EQ(std::vector<std::string>{ GetRemovalText(TxtDeleteAtRestart) + DriverFile() },
              LinesStartingWith(GetRemovalText(TxtDeleteAtRestart)));
    const std::string restart = GetMessageText(MsgPleaseReboot) + GetMessageText(MsgToCompleteAction);
    EXPECT_EQ(restart, run.pane.substr(run.pane.size() - restart.size()));
    EXPECT_EQ(std::vector<std::string>{ DriverFile() }, PendingDeletions());
    EXPECT_EQ("no entry", UninstallEntryValue("DisplayName"));
}

}  // namespace
