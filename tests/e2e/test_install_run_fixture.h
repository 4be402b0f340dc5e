#pragma once
// The installation run of the real Korvel.exe, started from C:\VexoSetup with
// the sample driver package beside it and driven like a user through the UI
// driver, on the Windows version of the scenario (KORVEL_TEST_WINVER). Each
// scenario plants what earlier drivers left behind, runs the program to its
// end and then looks at the prefix: files, INF copies, device tree, registry.
//
// Where Wine lacks a behaviour:
// - Its configuration manager cannot locate the root of the device tree, so a
//   hardware id that no device carries fails the engine's re-enumeration. The
//   scenarios that install plant a device with the logger's id first, as a
//   logger plugged in once leaves behind on Windows; the in-process tests
//   cover the re-enumeration that Windows does.
// - Wine names the INF copy it makes after the original instead of oemN.inf;
//   the tests look for the copy by its content.
// - A restart request needs Ostrand to report itself busy through its usage
//   query, whose answer Wine does not copy back; the in-process tests give it
//   through the seam.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include "e2e/test_install_run_prefix.h"
#include "platform/process_kind.h"
#include "tools/prefixkit/prefix_kit.h"
#include "support/wine_app_version.h"
#include "tools/uidriver/uidriver.h"

namespace e2erun {

// Controls of the panels the run passes through.
inline constexpr int kInstallTypeText = 1010;
inline constexpr int kMaintenanceState = 1068;
inline constexpr int kStart = 1002;
inline constexpr int kPane = 1003;
inline constexpr int kStatus = 1005;
inline constexpr int kHint = 1011;
inline constexpr int kLabel = 1025;
inline constexpr int kXpPage1 = 1082, kXpPage2 = 1083, kXpPage3 = 1084, kXpPicture = 1085, kXpPlugIn = 1088, kXpNote = 1089;
inline constexpr int kVistaAnnouncement = 1092, kVistaPlugIn = 1093;

inline constexpr char kLoggerId[] = "USB\\VID_5F3C&PID_0101";
inline constexpr char kOstrandId[] = "*OSTRAND6";

// The program's texts, in English (the scenarios run with an English locale).
inline constexpr char kDeletionCompleted[] = "\r\nDriver deletion completed.\r\n";
inline constexpr char kInstalling[] = "Installation of Vexo-USB Driver vers. 10.01/5F3C\r\n  Installing files:\r\n";
inline constexpr char kNextStep[] = "\r\n\r\n    You can continue with the next step.\r\n\r\n";
inline constexpr char kStatusOk[] = "Installation completed succesfully.";
inline constexpr char kStatusFailed[] = "Failed trying to install the driver.";
inline constexpr char kHintOk[] = "  CONGRATULATIONS : INSTALLATION  COMPLETED SUCCESSULLY";
inline constexpr char kInstallLabel[] = "  Install   Vexo-USB driver  10.01/5F3C   for:";
inline constexpr char kContinue[] = "Continue";
inline constexpr char kNewInstallQuestion[] =
    " The software for Vexo-USB driver\n is completly deleted.\n\nDo you whish to CONTINUE with a new installation ?";
inline constexpr char kFirstInstallQuit[] =
    "There is no  Vexo-USB driver  installed.\n\n"
    "Don't connect any Vexo device to the PC until after Vexo-USB driver is correctly installed.\n\n"
    "You must install an  Vexo-USB driver  before running Colvane 2.\n\nDo you wish to EXIT ?";
inline constexpr char kPlugIn[] = "Now you can plug the Vexo device in to USB.";
// Status line, end of the pane and finishing panel when a file waits for the next restart.
inline constexpr char kRestartFirst[] = "Restart Windows before you plug the Vexo device in.";
// The pane's line after an engine request that Windows completes at the next restart.
inline constexpr char kEngineRestart[] = "\r\nPlease reboot the computer\r\n to complete the action\r\n";

inline std::string Deleted(const std::string& path)
{
    return "  Delete " + path + "\r\n";
}

// A file the removal could not delete, with the system's explanation.
inline std::string NotDeleted(const std::string& path, DWORD error)
{
    return "  Delete " + path + "\r\n" + "     " + SystemText(error) + "\r\n";
}

inline std::string InfNaming(const std::string& hardwareId, size_t padTo = 0)
{
    std::string inf = "[Version]\r\nSignature=\"$Windows NT$\"\r\n\r\n[Models]\r\n%Dev% = Install, " + hardwareId + "\r\n";
    if (inf.size() < padTo) inf += std::string(padTo - inf.size(), ';');
    return inf;
}

// True when text is exactly the given parts in some order (the folder search
// reports the numbered copies in the system's order).
inline bool IsConcatenationOf(std::string text, const std::vector<std::string>& parts)
{
    for (const std::string& part : parts) {
        size_t at = text.find(part);
        if (at == std::string::npos) return false;
        text.erase(at, part.size());
    }
    return text.empty();
}

// A box's icon, once the box has set it up.
inline UINT BoxIcon(HWND box)
{
    UINT icon = 0;
    uid::WaitUntil([&] { return (icon = uid::MessageBoxIcon(box)) != 0; }, 2000);
    return icon;
}

inline std::string Env(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

class InstallRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(version.Set());
        CleanPrefix();
        ASSERT_TRUE(MakeProgramFolder());
    }
    void TearDown() override
    {
        if (korvel.Running()) {
            uid::Window w;
            if (uid::NewestDialog(uid::TopWindows(korvel.Pid()), w)) std::printf("%s\n", uid::Describe(w.hwnd).c_str());
        }
        korvel.Kill();
        EXPECT_FALSE(FileExists(std::string(kProgramFolder) + "\\Vexo_USBins2008.txt"));
        CleanPrefix();
    }

    // --- the package and the texts of this bitness ---
    std::string InfName() const { return is64 ? "Vexo_USBdrv10_02.inf" : "Vexo_USBdrv_2008.inf"; }
    std::string InstallInf() const { return std::string(kProgramFolder) + (is64 ? "\\64BIT\\" : "\\") + InfName(); }
    std::string DeletionInf(const char* extension) const
    {
        return std::string(kProgramFolder) +
               (is64 ? "\\64BIT\\DriverDEL\\Vexo_USBdrvDEL64_10_02." : "\\DriverDEL\\Vexo_USBdrvDEL.") + extension;
    }
    // `engineText`: what the pane shows of the engine's answer before the outcome.
    std::string Installed(const std::string& engineText = std::string()) const
    {
        return kInstalling + ("   " + InfName() + "\r\n") + engineText +
               (is64 ? "\r\nVexo-USB Driver vers. 10.02/5F3C - Installation completed successfully\r\n\r\n"
                     : "\r\nVexo-USB Driver vers. 10.01/5F3C - Installation completed successfully\r\n\r\n");
    }
    std::string NotInstalled(const std::string& engineText) const
    {
        return kInstalling + ("   " + InfName() + "\r\n") + engineText +
               (is64 ? "\r\nVexo-USB Driver vers. 10.02/5F3C - Failed trying to install the driver\r\n\r\n"
                     : "\r\nVexo-USB Driver vers. 10.01/5F3C - Failed trying to install the driver\r\n\r\n");
    }
    std::string Caption() const
    {
        return is64 ? "    -----   Vexo-USB   Automatic  Installation for 64 BIT OS   Feb 15. 2011   -----"
                    : "    -----   Vexo-USB   Automatic  Installation   Feb 15. 2011   -----";
    }

    // What a first installation leaves in the prefix: the earlier files
    // replaced, the other bitness's file kept, the numbered copies handled, the
    // driver installed and the signing policy cleared.
    void ExpectPrefixAfterFirstInstallation(const std::vector<std::string>& earlier)
    {
        for (const std::string& file : earlier) EXPECT_NE("old", ReadTextFile(file)) << file;
        EXPECT_TRUE(FileExists(otherBitness));
        ExpectNumberedCopiesHandled();
        ExpectInstalledDriver();
        EXPECT_EQ("dword:0,0,0,0", PolicyValue(HKEY_CURRENT_USER));
        EXPECT_EQ("binary:0", PolicyValue(HKEY_LOCAL_MACHINE));
    }

    // Korvel.exe started with `commandLine` in `currentFolder`, walked through
    // a whole first installation without earlier files.
    void RunStartedAs(const std::string& commandLine, const std::string& currentFolder)
    {
        ASSERT_TRUE(PlantDevice(kLoggerId));
        ASSERT_TRUE(korvel.StartAs(std::string(kProgramFolder) + "\\Korvel.exe", commandLine, currentFolder));
        ToMainPanel(false);
        PressStart();
        WaitRunOver();

        ExpectMainPanelAfterRun(Installed() + kNextStep, kStatusOk, kHintOk);
        ContinueThroughFinishingPanel();
        ExpectInstalledDriver();
    }

    // A first installation from start to end, with what earlier drivers left
    // behind, and everything it must have done.
    void RunFirstInstallation()
    {
        const std::vector<std::string> earlier = PlantEarlierFiles();
        const std::string copies = PlantNumberedCopies();
        MakePolicyKey(HKEY_CURRENT_USER);
        MakePolicyKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(PlantDevice(kLoggerId));
        const std::string plainCatalogue = is64 ? "\\64BIT\\vexo_usbdrv10_02.cat" : "\\vexo_usbdrv_2008.cat";
        const std::string vistaCatalogue = is64 ? "\\64BIT\\vexo_usbdrv10_02_vista.cat" : "\\vexo_usbdrv_2008_vista.cat";
        const std::string folder = kProgramFolder;
        const std::string plainContent = ReadTextFile(folder + plainCatalogue);
        // Where the setup library keeps the catalogue of the INF it copies,
        // under the catalogue's name.
        const std::string registered = NativeSystemDir() + "catroot\\{F750E6C3-38EE-11D1-85E5-00C04FC295EE}" +
                                       plainCatalogue.substr(plainCatalogue.find_last_of('\\'));
        ::DeleteFileA(registered.c_str());

        StartKorvel();
        ToMainPanel(false);
        EXPECT_EQ(Caption(), main.title);
        PressStart();
        WaitRunOver();

        std::string removal;
        for (const std::string& file : earlier) removal += Deleted(file);
        ExpectMainPanelAfterRun(removal + copies + Installed() + kNextStep, kStatusOk, kHintOk);
        ContinueThroughFinishingPanel();

        ExpectPrefixAfterFirstInstallation(earlier);
        // The Vista catalogue goes with the INF on Windows Vista only, from a
        // copy of the package: the package keeps its plain catalogue.
        EXPECT_EQ(ReadTextFile(folder + (winver == "vista" ? vistaCatalogue : plainCatalogue)), ReadTextFile(registered));
        EXPECT_EQ(plainContent, ReadTextFile(folder + plainCatalogue));
    }

    // --- what earlier drivers left behind ---
    // Files the removal deletes by name that the installation probe does not
    // count as an installed driver; the first is read-only. Returns them in
    // the removal's order.
    std::vector<std::string> PlantEarlierFiles()
    {
        const std::string inf = InfDir(), drivers = DriversDir();
        const std::vector<std::string> files =
            is64 ? std::vector<std::string>{ inf + "Vexo_USBdrv10_02.inf" }
                 : std::vector<std::string>{ inf + "Vexo_USBdriver.inf", inf + "Vexo_USBdriver.pnf",
                                             drivers + "Vexo_USBdriver.sys", inf + "Vexo_USBdrv471.pnf",
                                             inf + "Vexo_USBdrv5F3C.pnf" };
        for (size_t i = 0; i < files.size(); ++i)
            WriteTextFile(files[i], "old", i == 0 ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
        // Kept on the other bitness.
        otherBitness = is64 ? inf + "Vexo_USBdriver.inf" : inf + "Vexo_USBdrv10_02.inf";
        WriteTextFile(otherBitness, "old");
        return files;
    }
    // Numbered INF copies: ours of 70,000 bytes (too long for the probe, not
    // for the removal) with its PNF, another product's read-only one, and ours
    // of 300,000 bytes. Returns the pane text of their removal.
    std::string PlantNumberedCopies()
    {
        const std::string inf = InfDir();
        WriteTextFile(inf + "oem9931.inf", InfNaming("usb\\vid_5f3c&pid_0101", 70000));
        WriteTextFile(inf + "oem9931.PNF", "precompiled");
        WriteTextFile(inf + "oem9932.inf", InfNaming("PCI\\VEN_8086&DEV_7110"), FILE_ATTRIBUTE_READONLY);
        WriteTextFile(inf + "oem9932.PNF", "precompiled");
        WriteTextFile(inf + "oem9933.inf", InfNaming(kLoggerId, 300000));
        return Deleted(inf + "oem9931.PNF");
    }
    void ExpectNumberedCopiesHandled()
    {
        const std::string inf = InfDir();
        EXPECT_FALSE(FileExists(inf + "oem9931.inf"));
        EXPECT_FALSE(FileExists(inf + "oem9931.PNF"));
        EXPECT_TRUE(FileExists(inf + "oem9932.inf"));
        EXPECT_TRUE(FileExists(inf + "oem9932.PNF"));
        EXPECT_EQ(InfNaming("PCI\\VEN_8086&DEV_7110"), ReadTextFile(inf + "oem9932.inf"));
        // Another product's copy is only read: it stays read-only.
        EXPECT_NE(0u, FileAttributes(inf + "oem9932.inf") & FILE_ATTRIBUTE_READONLY);
        EXPECT_TRUE(FileExists(inf + "oem9933.inf"));
    }
    // Evidence of an installed driver for the probe: a numbered copy naming the
    // earlier logger (the removal keeps it), one naming ours with its PNF, and
    // this bitness's driver file, the last file the removal deletes by name.
    // Returns the pane text of the driver file's removal and of the copy's.
    std::pair<std::string, std::string> PlantInstalledDriver()
    {
        const std::string inf = InfDir();
        WriteTextFile(inf + "oem9934.inf", InfNaming("USB\\VID_0471&PID_0222"));
        WriteTextFile(inf + "oem9935.inf", InfNaming(kLoggerId));
        WriteTextFile(inf + "oem9935.PNF", "precompiled");
        const std::string driver = DriversDir() + (is64 ? "Vexo_USBdrv64_10_02.sys" : "Vexo_USBdrv10_01.sys");
        WriteTextFile(driver, "old");
        return { Deleted(driver), Deleted(inf + "oem9935.PNF") };
    }
    // The removal's pane text: the files by name in order, then the numbered copies in any order.
    void ExpectRemoval(const std::string& pane, const std::string& byName, const std::vector<std::string>& copies)
    {
        EXPECT_EQ(0u, pane.find(byName)) << pane;
        EXPECT_TRUE(IsConcatenationOf(pane.substr(std::min(pane.size(), byName.size())), copies)) << pane;
    }

    // The pane when the question after the removal shows: the planted files
    // by name, the installed driver's file, the numbered copies in any order,
    // then the end of the deletion. Returns the pane.
    std::string ExpectRemovalAtQuestion(const std::vector<std::string>& earlier, const std::string& copies,
                                        const std::pair<std::string, std::string>& installed)
    {
        std::string byName;
        for (const std::string& file : earlier) byName += Deleted(file);
        byName += installed.first;
        const std::string pane = uid::ControlText(main.hwnd, kPane);
        const size_t removalEnd = pane.size() - std::strlen(kDeletionCompleted);
        EXPECT_EQ(kDeletionCompleted, pane.substr(removalEnd));
        ExpectRemoval(pane.substr(0, removalEnd), byName, { copies, installed.second });
        return pane;
    }

    // --- driving the program ---
    void StartKorvel()
    {
        ASSERT_TRUE(korvel.Start(std::string(kProgramFolder) + "\\Korvel.exe", "", kProgramFolder));
    }
    // Through the first panel to the main panel.
    void ToMainPanel(bool maintenance)
    {
        uid::Window first;
        ASSERT_TRUE(WaitForPanel(korvel.Pid(), maintenance ? kMaintenanceState : kInstallTypeText, first))
            << (maintenance ? "no maintenance panel" : "no install type panel");
        ASSERT_TRUE(uid::Click(first.hwnd, IDOK));
        ASSERT_TRUE(WaitForPanel(korvel.Pid(), kPane, main)) << "no main panel";
    }
    void PressStart()
    {
        ASSERT_EQ("START", uid::ControlText(main.hwnd, kStart));
        ASSERT_TRUE(uid::Click(main.hwnd, kStart));
        startedAt = ::GetTickCount();
    }
    // Until START reads "Continue" again and is enabled, or a box of the program shows.
    bool WaitRunOverOrBox(uid::Window& box, DWORD timeoutMs = 30000)
    {
        bool sawBox = false;
        uid::WaitUntil([&] {
            if (WaitForBox(korvel.Pid(), box, 0)) return sawBox = true;
            uid::Control start;
            return uid::FindControl(main.hwnd, kStart, start) && start.text == kContinue && start.enabled;
        }, timeoutMs);
        return !sawBox;
    }
    void WaitRunOver()
    {
        uid::Window box;
        ASSERT_TRUE(WaitRunOverOrBox(box)) << "box: " << uid::MessageBoxText(box.hwnd);
        uid::Control start;
        ASSERT_TRUE(uid::FindControl(main.hwnd, kStart, start));
        ASSERT_EQ(kContinue, start.text);
    }
    // The hint line once the blinker has written the run's hint.
    std::string HintAfterRun(const std::string& expected)
    {
        uid::WaitUntil([&] { return uid::ControlText(main.hwnd, kHint) == expected; }, 5000);
        return uid::ControlText(main.hwnd, kHint);
    }
    void ExpectMainPanelAfterRun(const std::string& pane, const char* status, const std::string& hint)
    {
        uid::Control paneControl, statusControl, exitButton, cancelButton;
        ASSERT_TRUE(uid::FindControl(main.hwnd, kPane, paneControl));
        EXPECT_EQ(pane, paneControl.text);
        EXPECT_TRUE(paneControl.visible);
        ASSERT_TRUE(uid::FindControl(main.hwnd, kStatus, statusControl));
        EXPECT_EQ(status, statusControl.text);
        EXPECT_TRUE(statusControl.visible);
        EXPECT_EQ(kInstallLabel, uid::ControlText(main.hwnd, kLabel));
        ASSERT_TRUE(uid::FindControl(main.hwnd, IDOK, exitButton));
        ASSERT_TRUE(uid::FindControl(main.hwnd, IDCANCEL, cancelButton));
        EXPECT_FALSE(exitButton.visible);
        EXPECT_FALSE(cancelButton.visible);
        EXPECT_EQ(hint, HintAfterRun(hint));
    }
    // "Continue": the finishing panel of the Windows class, its page buttons, OK; then the program ends.
    void ContinueThroughFinishingPanel(const std::string& plugIn = kPlugIn)
    {
        ASSERT_TRUE(uid::Click(main.hwnd, kStart));
        uid::Window finish;
        if (xpClass) {
            ASSERT_TRUE(WaitForPanel(korvel.Pid(), kXpPage1, finish)) << "no finishing panel for Windows 2000/XP";
            EXPECT_EQ(Caption(), finish.title);
            EXPECT_EQ(plugIn, uid::ControlText(finish.hwnd, kXpPlugIn));
            struct Page {
                int button;
                bool note;
            };
            std::vector<std::string> pictures;
            for (const Page& page : { Page{ kXpPage2, false }, Page{ kXpPage3, false }, Page{ kXpPage1, true } }) {
                SCOPED_TRACE(page.button);
                ASSERT_TRUE(uid::Click(finish.hwnd, page.button));
                uid::Control note;
                EXPECT_TRUE(uid::WaitUntil([&] {
                    return uid::FindControl(finish.hwnd, kXpNote, note) && note.visible == page.note;
                }, 3000));
            }
            uid::Control picture;
            ASSERT_TRUE(uid::FindControl(finish.hwnd, kXpPicture, picture));
            EXPECT_TRUE(picture.visible);
        } else {
            ASSERT_TRUE(WaitForPanel(korvel.Pid(), kVistaAnnouncement, finish)) << "no finishing panel for Vista";
            EXPECT_EQ(Caption(), finish.title);
            EXPECT_EQ("A complete automatic Windows VISTA installation for USB will start.",
                      uid::ControlText(finish.hwnd, kVistaAnnouncement));
            EXPECT_EQ(plugIn, uid::ControlText(finish.hwnd, kVistaPlugIn));
        }
        // Escape does not close it; OK does, and the program ends.
        ASSERT_TRUE(uid::PressEscape(finish.hwnd));
        ::Sleep(300);
        EXPECT_TRUE(::IsWindowVisible(finish.hwnd));
        ASSERT_TRUE(uid::Click(finish.hwnd, IDOK));
        EXPECT_TRUE(korvel.WaitExit(10000)) << "the program did not end after the finishing panel";
    }
    void ExpectInstalledDriver()
    {
        EXPECT_EQ(1, CountDevicesWithHardwareId(kOstrandId));
        EXPECT_TRUE(InfFolderHoldsCopyOf(ReadTextFile(InstallInf())));
        // The package as it was, the deletion INF parked; the run's own folder gone.
        EXPECT_TRUE(FileExists(DeletionInf("___")));
        EXPECT_FALSE(FileExists(DeletionInf("inf")));
        EXPECT_TRUE(RunFolders().empty()) << RunFolders().front();
    }

    const bool is64 = Is64Prefix();
    // The program under test is this build's: the 32-bit one on 64-bit Windows runs under WOW64.
    const bool underWow64 = is64 && !kProgramIs64Bit;
    const std::string winver = Env("KORVEL_TEST_WINVER", "win7");
    const bool xpClass = winver == "winxp" || winver == "win2k";
    WineAppVersion version{ "Korvel.exe", winver };
    uid::Program korvel;
    uid::Window main;
    DWORD startedAt = 0;
    std::string otherBitness;

private:
    static bool Is64Prefix()
    {
        SYSTEM_INFO info;
        ::GetNativeSystemInfo(&info);
        return info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64;
    }
};

} // namespace e2erun
