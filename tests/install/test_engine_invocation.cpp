// Install and uninstall requests with the real engine, called in-process on
// the sample package copied into a program folder of the prefix. The engine's
// boxes are answered through the seam; its "Command line:" log line shows the
// argument vector it was given.
#include <gtest/gtest.h>
#include <setupapi.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "support/test_app.h"
#include "support/current_folder.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "catalogue/signature_texts.h"
#include "engine/signature_errors.h"
#include "support/setup_refusal.h"
#include "framework/system_text.h"
#include "engine/engine_main.h"
#include "platform/platform.h"
#include "tools/prefixkit/prefix_kit.h"
#include "support/recording_log_sink.h"
#include "support/seam_guard.h"
#include "ui/korvel_dlg.h"

namespace {

const char kOstrandId[] = "*OSTRAND6";

// An INF that the engine opens but cannot walk: it has no "Manufacturer" section.
const char kBrokenInf[] = "[Version]\r\nSignature=\"$Windows NT$\"\r\nClass=VexoLogger\r\n"
                          "ClassGuid={e2d1cdee-b601-4b5d-80ea-739fcba802bf}\r\n";

// An INF whose only hardware id no device carries: every action succeeds
// without touching a device.
std::string NeutralInf()
{
    const char* models = Is64BitWindows() ? "Models.NTamd64" : "Models";
    return std::string("[Version]\r\nSignature=\"$Windows NT$\"\r\nClass=VexoLogger\r\n"
                       "ClassGuid={e2d1cdee-b601-4b5d-80ea-739fcba802bf}\r\n\r\n"
                       "[Manufacturer]\r\nKorvel=Models,NTamd64\r\n\r\n[") +
           models + "]\r\nNothing=Install,ROOT\\KORVEL_TEST_NO_DEVICE\r\n\r\n[Install]\r\n";
}

class EngineInvocation : public ::testing::Test {
protected:
    void SetUp() override
    {
        App().m_strInf2008 = "Vexo_USBdrv_2008.inf";
        App().m_strInf1002 = "Vexo_USBdrv10_02.inf";
        App().m_strInfDel = "Vexo_USBdrvDEL.inf";
        App().m_strInfDel64 = "Vexo_USBdrvDEL64_10_02.inf";
        App().m_nWinCode = GetWindowsCode();
        folder = MakeProgramFolder("engine");
        dlg.m_strAppDir = folder;
        dlg.m_strDelSubdir = "DriverDEL\\";
        dlg.m_strDelSubdir64 = "64BIT\\DriverDEL\\";
        std::snprintf(dlg.m_szLogPath, sizeof dlg.m_szLogPath, "%s\\Vexo_USBins2008.txt", folder.c_str());
        UseCommandLine("\"" + folder + "\\Korvel.exe\" ENGLISH");
        UseProgramFile(folder + "\\Korvel.exe");
        LogLines().clear();
    }
    void TearDown() override
    {
        // The package's INF copies, whatever the setup library named them.
        for (const char* inf : { "\\Vexo_USBdrv_2008.inf", "\\64BIT\\Vexo_USBdrv10_02.inf" })
            DeleteInfCopyOf(ReadTextFile(folder + inf));
        RemoveTree(folder);
        // The INF copies the engine made in the Windows INF folder.
        for (const char* name : { "neutral.inf", "neutral.PNF", "Vexo_USBdrv_2008.inf", "Vexo_USBdrv_2008.PNF",
                                  "Vexo_USBdrv10_02.inf", "Vexo_USBdrv10_02.PNF" })
            ::DeleteFileA((InfDir() + name).c_str());
        RemoveDevicesWithHardwareId(kOstrandId);
        // Driver files copied when Ostrand stayed busy.
        for (const char* name : { "Vexo_USBdrv10_01.sys", "Vexo_USBdrv64_10_02.sys" }) {
            ::DeleteFileA((DriversDir() + name).c_str());
            ::DeleteFileA((WindowsDir() + "\\System32\\Drivers\\" + name).c_str());
        }
    }
    std::string InstallInfName() const { return is64 ? "Vexo_USBdrv10_02.inf" : "Vexo_USBdrv_2008.inf"; }
    std::string InstallInf() const { return folder + (is64 ? "\\64BIT\\" : "\\") + InstallInfName(); }
    std::string DeletionInfName() const { return is64 ? "Vexo_USBdrvDEL64_10_02.inf" : "Vexo_USBdrvDEL.inf"; }
    std::string DeletionInf() const
    {
        return folder + (is64 ? "\\64BIT\\DriverDEL\\" : "\\DriverDEL\\") + DeletionInfName();
    }
    std::string Parked(const std::string& inf) const { return inf.substr(0, inf.size() - 3) + "___"; }
    std::vector<std::string> EngineCommandLines() const { return LogLinesStartingWith("Command line:"); }
    // The INF path an engine command line names.
    static std::string InfOf(const std::string& commandLine)
    {
        const size_t from = commandLine.find(" -inf ");
        const size_t to = commandLine.find(" -log ");
        if (from == std::string::npos || to == std::string::npos) return std::string();
        return commandLine.substr(from + 6, to - from - 6);
    }
    static std::string TempFolder()
    {
        char temp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, temp);
        return temp;
    }
    // The folders of the runs' own in the temporary folder.
    // What the package holds: every file with its content.
    std::vector<std::string> PackageFiles(const std::string& sub = "") const
    {
        std::vector<std::string> files;
        WIN32_FIND_DATAA found;
        HANDLE search = ::FindFirstFileA((folder + sub + "\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return files;
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                for (const std::string& inner : PackageFiles(sub + "\\" + name)) files.push_back(inner);
            } else {
                files.push_back(sub + "\\" + name + ": " + ReadTextFile(folder + sub + "\\" + name));
            }
        } while (::FindNextFileA(search, &found));
        ::FindClose(search);
        return files;
    }

    const bool is64 = Is64BitWindows();
    SeamGuard seam;
    std::string folder;
    CKorvelDlg dlg;
};

TEST_F(EngineInvocation, ArgumentVectorAndActionWords)
{
    const std::string inf = folder + "\\neutral.inf";
    WriteTextFile(inf, NeutralInf());
    ReenumerateLikeWindows();
    std::vector<BoxRecord>& boxes = RecordMessageBoxes();
    RecordPauses();
    struct Case {
        int action, logFirst;
        const char* word;
        bool nameLine;
    };
    const Case cases[] = {
        { EngineInstall, 1, "install", true },     { EngineUpdate, 1, "update", true },
        { EngineUninstall, 1, "uninstall", false }, { 7, 1, "uninstall", true },
        { EngineInstall, 0, "install", false },
    };
    for (const Case& c : cases) {
        dlg.m_strProgress.clear();
        LogLines().clear();
        EXPECT_EQ(0, dlg.RunEngine("neutral.inf", inf, c.action, c.logFirst)) << c.word;
        EXPECT_EQ(c.nameLine ? "   neutral.inf\r\n" : "", dlg.m_strProgress) << c.action;
        // The program's path runs from the second character of the command line to ".exe".
        EXPECT_EQ(std::vector<std::string>{ "Command line: " + folder + "\\Korvel.exe -inf " + inf + " -log " + folder +
                                            "\\Vexo_USBins2008.txt " + c.word + "\n" },
                  EngineCommandLines());
    }
    EXPECT_TRUE(boxes.empty()) << boxes[0].text;
}

TEST_F(EngineInvocation, ProgramPathAsWrittenOnTheCommandLine)
{
    const std::string inf = folder + "\\neutral.inf";
    WriteTextFile(inf, NeutralInf());
    ReenumerateLikeWindows();
    RecordMessageBoxes();
    RecordPauses();
    struct Case {
        std::string commandLine, argv0;
    };
    const std::string longFolder = "C:\\" + std::string(300, 'L');
    const Case cases[] = {
        // Without quotes the first character is lost, as the rule says.
        { "C:\\Setup\\Korvel.exe", ":\\Setup\\Korvel.exe" },
        { "\"C:\\Setup\\Korvel.exe\" VISTA", "C:\\Setup\\Korvel.exe" },
        { "\"" + longFolder + "\\Korvel.exe\"", longFolder.substr(0, 255) },
    };
    for (const Case& c : cases) {
        UseCommandLine(c.commandLine);
        LogLines().clear();
        dlg.RunEngine("neutral.inf", inf, EngineInstall, 0);
        ASSERT_EQ(1u, EngineCommandLines().size());
        EXPECT_EQ("Command line: " + c.argv0 + " -inf", EngineCommandLines()[0].substr(0, c.argv0.size() + 19));
    }
}

TEST_F(EngineInvocation, ResultsAndPaneTexts)
{
    const std::string name = InstallInfName();
    const std::string broken = folder + "\\broken.inf";
    WriteTextFile(broken, kBrokenInf);
    ReenumerateLikeWindows();
    std::vector<DWORD>& pauses = RecordPauses();

    // Missing INF: the engine is not called.
    std::vector<BoxRecord>& boxes = RecordMessageBoxes();
    EXPECT_EQ(44, dlg.RunEngine(name, folder + "\\absent.inf", EngineInstall, 1));
    EXPECT_EQ("   " + name + "\r\n" + "     " + name + ":   file not found\r\n", dlg.m_strProgress);
    EXPECT_TRUE(EngineCommandLines().empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(std::vector<DWORD>{ 100 }, pauses);

    // Engine failure: its own boxes, then the pane text.
    dlg.m_strProgress.clear();
    EXPECT_EQ(1, dlg.RunEngine(name, broken, EngineInstall, 1));
    EXPECT_EQ("   " + name + "\r\n" + "     " + name + ": failed trying to install the driver\r\n", dlg.m_strProgress);
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(0u, boxes[0].text.find("Failed locating Manufacturer section: ")) << boxes[0].text;
    EXPECT_EQ("Failed trying to install the driver\n", boxes[1].text);

    // Success.
    dlg.m_strProgress.clear();
    EXPECT_EQ(0, dlg.RunEngine(name, InstallInf(), EngineInstall, 1));
    EXPECT_EQ("   " + name + "\r\n", dlg.m_strProgress);
    EXPECT_EQ(1, CountDevicesWithHardwareId(kOstrandId));

    // Restart needed: Ostrand stays in use and the user gives up; counts as success.
    OstrandInUse(3, 0);
    RecordMessageBoxes({ IDCANCEL });
    dlg.m_strProgress.clear();
    EXPECT_EQ(0, dlg.RunEngine(name, InstallInf(), EngineInstall, 1));
    EXPECT_EQ("   " + name + "\r\n" + "     " + name + "\r\nPlease reboot the computer\r\n to complete the action\r\n",
              dlg.m_strProgress);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ("OSREG Error", boxes[0].caption);
}

// The engine forgets a restart request at its next call; the run keeps it,
// whichever of its requests asked.
TEST_F(EngineInvocation, ARestartRequestIsKeptForTheRun)
{
    const std::string inf = folder + "\\neutral.inf";
    WriteTextFile(inf, NeutralInf());
    ReenumerateLikeWindows();
    RecordMessageBoxes({ IDCANCEL });
    RecordPauses();
    // Ostrand stays in use and the user gives up: a restart is requested.
    OstrandInUse(3, 0);
    EXPECT_FALSE(dlg.m_bRestartRequested);
    EXPECT_EQ(0, dlg.RunEngine(InstallInfName(), InstallInf(), EngineInstall, 1));
    EXPECT_TRUE(g_bRebootRequired);
    EXPECT_TRUE(dlg.m_bRestartRequested);

    // A later request that asks for nothing.
    EXPECT_EQ(0, dlg.RunEngine("neutral.inf", inf, EngineInstall, 0));
    EXPECT_FALSE(g_bRebootRequired);
    EXPECT_TRUE(dlg.m_bRestartRequested);
}

TEST_F(EngineInvocation, OtherStatusPassesThrough)
{
    PretendWindows98();
    std::vector<BoxRecord>& boxes = RecordMessageBoxes();
    RecordPauses();
    const std::string name = InstallInfName();
    EXPECT_EQ(-1, dlg.RunEngine(name, InstallInf(), EngineInstall, 1));
    EXPECT_EQ("   " + name + "\r\n" + "     " + name + ": failed trying to install the driver\r\n", dlg.m_strProgress);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Use osreg16.exe on this operating system\n", boxes[0].text);
}

TEST_F(EngineInvocation, InstallDriverForThisBitness)
{
    ReenumerateLikeWindows();
    std::vector<BoxRecord>& boxes = RecordMessageBoxes();
    RecordPauses();
    dlg.InstallDriver();

    const std::string name = InstallInfName();
    EXPECT_EQ(InstallInf(), dlg.m_strInfPath);
    EXPECT_EQ(std::string("Installation of Vexo-USB Driver vers. 10.01/5F3C\r\n") + "  Installing files:\r\n" + "   " +
                  name + "\r\n" +
                  (is64 ? "\r\nVexo-USB Driver vers. 10.02/5F3C - Installation completed successfully\r\n\r\n"
                        : "\r\nVexo-USB Driver vers. 10.01/5F3C - Installation completed successfully\r\n\r\n"),
              dlg.m_strProgress);
    EXPECT_TRUE(dlg.m_bInstallOk);
    EXPECT_FALSE(dlg.m_bInstallFailed);
    EXPECT_EQ(0, dlg.m_nEngineResult);
    EXPECT_TRUE(boxes.empty()) << boxes[0].text;
    EXPECT_EQ(1, CountDevicesWithHardwareId(kOstrandId));
}

TEST_F(EngineInvocation, InstallDriverWithTheInstallInfMissing)
{
    ::DeleteFileA(InstallInf().c_str());
    RecordPauses();
    dlg.InstallDriver();

    const std::string name = InstallInfName();
    EXPECT_EQ(std::string("Installation of Vexo-USB Driver vers. 10.01/5F3C\r\n") + "  Installing files:\r\n" + "   " +
                  name + "\r\n" + "     " + name + ":   file not found\r\n" +
                  (is64 ? "\r\nVexo-USB Driver vers. 10.02/5F3C - Failed trying to install the driver\r\n\r\n"
                        : "\r\nVexo-USB Driver vers. 10.01/5F3C - Failed trying to install the driver\r\n\r\n"),
              dlg.m_strProgress);
    EXPECT_FALSE(dlg.m_bInstallOk);
    EXPECT_TRUE(dlg.m_bInstallFailed);
    EXPECT_EQ(44, dlg.m_nEngineResult);
    EXPECT_TRUE(EngineCommandLines().empty());
}

// The INF the engine's INF copy is handed, and the catalogue beside it at
// that moment: the engine's request sees the run's copy of the package.
std::string g_copiedInf, g_catalogueBeside;
decltype(&::GetProcAddress) g_lookUp = nullptr;
BOOL WINAPI RecordInfCopy(PCSTR inf, PCSTR media, DWORD mediaType, DWORD style, PSTR name, DWORD size, PDWORD needed,
                          PSTR* component)
{
    g_copiedInf = inf;
    const std::string folder = g_copiedInf.substr(0, g_copiedInf.find_last_of('\\') + 1);
    g_catalogueBeside = ReadTextFile(folder + (Is64BitWindows() ? "vexo_usbdrv10_02.cat" : "vexo_usbdrv_2008.cat"));
    return ::SetupCopyOEMInfA(inf, media, mediaType, style, name, size, needed, component);
}

FARPROC WINAPI InfCopyRecorded(HMODULE module, LPCSTR name)
{
    if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0 && std::strcmp(name, "SetupCopyOEMInfA") == 0)
        return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(RecordInfCopy));
    return g_lookUp(module, name);
}

// On Windows Vista the request sees the Vista catalogue under the plain
// catalogue's name, in a copy of the package; the package keeps its files.
TEST_F(EngineInvocation, VistaCatalogueOnlyOnWindowsVista)
{
    ReenumerateLikeWindows();
    g_lookUp = g_Win.GetProcAddress;
    g_Win.GetProcAddress = InfCopyRecorded;
    RecordMessageBoxes();
    RecordPauses();
    const std::string dir = folder + (is64 ? "\\64BIT\\" : "\\");
    const std::string plain = dir + (is64 ? "vexo_usbdrv10_02.cat" : "vexo_usbdrv_2008.cat");
    const std::string vista = dir + (is64 ? "vexo_usbdrv10_02_vista.cat" : "vexo_usbdrv_2008_vista.cat");
    const std::string plainContent = ReadTextFile(plain);
    ASSERT_NE(plainContent, ReadTextFile(vista));
    const std::vector<std::string> package = PackageFiles();

    struct Case {
        int winCode;
        bool vistaCatalogue;  // in the package
        bool copied;          // the request sees a copy
        std::string seen;     // the catalogue beside the INF the engine copies
    };
    const Case cases[] = {
        { 14, true, false, plainContent },
        { 13, true, true, ReadTextFile(vista) },
        // Without a Vista catalogue the plain one stays.
        { 13, false, true, plainContent },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Windows code " << c.winCode << (c.vistaCatalogue ? "" : ", no Vista catalogue"));
        const std::string vistaContent = ReadTextFile(vista);
        if (!c.vistaCatalogue) {
            ASSERT_TRUE(::DeleteFileA(vista.c_str()));
        }
        App().m_nWinCode = c.winCode;
        g_copiedInf.clear();
        dlg.m_strProgress.clear();
        dlg.m_bInstallOk = dlg.m_bInstallFailed = FALSE;
        dlg.InstallDriver();

        EXPECT_TRUE(dlg.m_bInstallOk) << dlg.m_strProgress;
        EXPECT_EQ(c.seen, g_catalogueBeside);
        if (c.copied) {
            EXPECT_NE(std::string::npos, g_copiedInf.find("\\KorvelRun")) << g_copiedInf;
        } else {
            EXPECT_EQ(InstallInf(), g_copiedInf);
        }
        EXPECT_EQ(g_copiedInf, dlg.m_strInfPath);
        if (!c.vistaCatalogue) WriteTextFile(vista, vistaContent);
        EXPECT_EQ(package, PackageFiles());
        EXPECT_TRUE(RunFolders().empty()) << RunFolders().front();
    }
}

TEST_F(EngineInvocation, InstallDriverAfterARestartRequest)
{
    ReenumerateLikeWindows();
    OstrandInUse(1, 2);
    std::vector<BoxRecord>& boxes = RecordMessageBoxes({ IDCANCEL });
    RecordPauses();
    dlg.InstallDriver();

    const std::string name = InstallInfName();
    EXPECT_EQ(std::string("Installation of Vexo-USB Driver vers. 10.01/5F3C\r\n") + "  Installing files:\r\n" + "   " +
                  name + "\r\n" + "     " + name + "\r\nPlease reboot the computer\r\n to complete the action\r\n" +
                  (is64 ? "\r\nVexo-USB Driver vers. 10.02/5F3C - Installation completed successfully\r\n\r\n"
                        : "\r\nVexo-USB Driver vers. 10.01/5F3C - Installation completed successfully\r\n\r\n"),
              dlg.m_strProgress);
    EXPECT_TRUE(dlg.m_bInstallOk);
    EXPECT_FALSE(dlg.m_bInstallFailed);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(0u, boxes[0].text.find("There are currently 2 connected devices using Ostrand.\n")) << boxes[0].text;
}

TEST_F(EngineInvocation, InstallThatFailsAfterARestartRequestIsAFailure)
{
    // Ostrand stays in use and the user gives up: a restart is requested and
    // the files are put in place for it. Then the logger's id fails: no device
    // carries it, and Wine cannot re-enumerate the device tree.
    RemoveDevicesWithHardwareId("USB\\VID_5F3C&PID_0101");
    OstrandInUse(1, 2);
    std::vector<BoxRecord>& boxes = RecordMessageBoxes({ IDCANCEL });
    RecordPauses();
    dlg.InstallDriver();

    const std::string name = InstallInfName();
    EXPECT_EQ(std::string("Installation of Vexo-USB Driver vers. 10.01/5F3C\r\n") + "  Installing files:\r\n" + "   " +
                  name + "\r\n" + "     " + name + ": failed trying to install the driver\r\n" +
                  "\r\nPlease reboot the computer\r\n to complete the action\r\n" +
                  (is64 ? "\r\nVexo-USB Driver vers. 10.02/5F3C - Failed trying to install the driver\r\n\r\n"
                        : "\r\nVexo-USB Driver vers. 10.01/5F3C - Failed trying to install the driver\r\n\r\n"),
              dlg.m_strProgress);
    EXPECT_FALSE(dlg.m_bInstallOk);
    EXPECT_TRUE(dlg.m_bInstallFailed);
    EXPECT_EQ(1, dlg.m_nEngineResult);
    // The busy prompt, the collected errors, the failed action.
    ASSERT_EQ(3u, boxes.size());
    EXPECT_EQ(0u, boxes[0].text.find("There are currently 2 connected devices using Ostrand.\n")) << boxes[0].text;
    EXPECT_NE(std::string::npos, boxes[1].text.find("Cannot locate top device: ")) << boxes[1].text;
    EXPECT_EQ("Failed trying to install the driver\n", boxes[2].text);
    EXPECT_EQ(std::vector<std::string>{ "STATUS_FAILURE\n" }, LogLinesStartingWith("STATUS_"));
}

// 64-bit Windows 10 and 11 refuse a package whose signature they do not
// trust, at whichever step installs it: the installation fails, the pane and
// the engine's box say why, and the run keeps the reason for its outcome.
TEST_F(EngineInvocation, InstallDriverRefusedForItsSignature)
{
    struct Case {
        InstallEntry entry;
        DWORD error;
        bool ostrandBusy;  // the driver files are copied for the next start
    };
    const Case cases[] = {
        { InstallEntry::InfCopy, 0x800B0100, false },
        { InstallEntry::DriverUpdate, 0xE0000242, false },
        { InstallEntry::FileQueueCommit, 0xE0000247, true },
    };
    const std::string name = InstallInfName();
    for (const Case& c : cases) {
        SCOPED_TRACE(InstallEntryName(c.entry));
        SeamGuard each;
        ReenumerateLikeWindows();
        if (c.ostrandBusy) OstrandInUse(1, 2);
        RefuseInstallEntry(c.entry, c.error);
        std::vector<BoxRecord>& boxes = RecordMessageBoxes({ IDCANCEL });
        RecordPauses();
        dlg.m_strProgress.clear();
        dlg.m_strPackageFault.clear();
        dlg.m_bInstallOk = dlg.m_bInstallFailed = FALSE;
        LogLines().clear();
        dlg.InstallDriver();

        EXPECT_LT(0, RefusedCalls());
        EXPECT_FALSE(dlg.m_bInstallOk);
        EXPECT_TRUE(dlg.m_bInstallFailed);
        EXPECT_EQ(1, dlg.m_nEngineResult);
        const std::string fault = GetSignatureText(TxtNotSignedForWindows) + " (" + SignatureErrorReason(c.error) + ")";
        EXPECT_EQ(fault, dlg.m_strPackageFault);
        const std::string restart =
            c.ostrandBusy ? GetMessageText(MsgPleaseReboot) + GetMessageText(MsgToCompleteAction) : std::string();
        EXPECT_EQ(GetMessageText(MsgInstalling1001) + GetMessageText(MsgInstallingFiles) + "   " + name + "\r\n" +
                      "     " + name + GetMessageText(MsgEngineFailed) + restart + "     " + fault + "\r\n" +
                      GetMessageText(is64 ? MsgInstallFailed1002 : MsgInstallFailed1001),
                  dlg.m_strProgress);
        // The engine's box of collected errors, then the failed action.
        ASSERT_LE(2u, boxes.size());
        const std::string refusal = "The driver package " + InstallInf() +
                                    " is not signed for this Windows; Windows refused it (" +
                                    SignatureErrorReason(c.error) + ")\n";
        EXPECT_NE(std::string::npos, boxes[boxes.size() - 2].text.find(refusal)) << boxes[boxes.size() - 2].text;
        EXPECT_EQ("Failed trying to install the driver\n", boxes.back().text);
        EXPECT_EQ(1u, LogLinesStartingWith("The driver package ").size());
        EXPECT_EQ(std::vector<std::string>{ "STATUS_FAILURE\n" }, LogLinesStartingWith("STATUS_"));
        // Wine keeps the root device the failed installation removes (it refuses the removal's parameters).
        RemoveDevicesWithHardwareId(kOstrandId);
    }
}

TEST_F(EngineInvocation, TheEngineIsHandedFullPathsOnly)
{
    // Started by a relative path, the program would make relative INF paths;
    // the engine's INF copy refuses those while the driver update may not.
    const std::string inf = folder + "\\neutral.inf";
    WriteTextFile(inf, NeutralInf());
    ReenumerateLikeWindows();
    RecordMessageBoxes();
    RecordPauses();
    const CurrentFolder current("C:\\KorvelTest");
    struct Case {
        std::string given, full;
    };
    const Case cases[] = {
        { "engine\\neutral.inf", inf },
        { "engine/neutral.inf", inf },
        { ".\\engine\\..\\engine\\neutral.inf", inf },
        { "\\KorvelTest\\engine\\neutral.inf", inf },
        // A relative path naming no file is not handed over either.
        { "engine\\absent.inf", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        LogLines().clear();
        const int result = dlg.RunEngine("neutral.inf", c.given, EngineInstall, 0);
        if (c.full.empty()) {
            EXPECT_EQ(44, result);
            EXPECT_TRUE(EngineCommandLines().empty());
            continue;
        }
        EXPECT_EQ(0, result);
        ASSERT_EQ(1u, EngineCommandLines().size());
        EXPECT_NE(std::string::npos, EngineCommandLines()[0].find(" -inf " + c.full + " -log ")) << EngineCommandLines()[0];
    }

    // The install procedure in a program folder named relatively: the engine
    // gets the full path, and the INF copy is made.
    dlg.m_strAppDir = "engine";
    LogLines().clear();
    dlg.m_strProgress.clear();
    dlg.InstallDriver();
    EXPECT_TRUE(dlg.m_bInstallOk);
    ASSERT_EQ(1u, EngineCommandLines().size());
    EXPECT_NE(std::string::npos, EngineCommandLines()[0].find(" -inf " + InstallInf() + " -log "))
        << EngineCommandLines()[0];
    EXPECT_TRUE(InfFolderHoldsCopyOf(ReadTextFile(InstallInf()))) << "no INF copy made";
}

TEST_F(EngineInvocation, UninstallWithTheDeletionInf)
{
    std::vector<BoxRecord>& boxes = RecordMessageBoxes();
    std::vector<DWORD>& pauses = RecordPauses();
    ASSERT_TRUE(FileExists(Parked(DeletionInf())));
    const std::vector<std::string> package = PackageFiles();

    EXPECT_EQ(1, dlg.UninstallDriver());

    EXPECT_EQ("", dlg.m_strProgress);
    EXPECT_EQ(0, dlg.m_nEngineResult);
    // The engine is handed a copy under the usable name, in a folder of the
    // run's own in the temporary folder.
    ASSERT_EQ(1u, EngineCommandLines().size());
    const std::string copy = InfOf(EngineCommandLines()[0]);
    EXPECT_EQ(0u, copy.find(TempFolder() + "KorvelRun")) << copy;
    EXPECT_EQ("\\" + DeletionInfName(), copy.substr(copy.find_last_of('\\')));
    EXPECT_EQ(copy, dlg.m_strInfPath);
    EXPECT_EQ("Command line: " + folder + "\\Korvel.exe -inf " + copy + " -log " + folder +
                  "\\Vexo_USBins2008.txt uninstall\n",
              EngineCommandLines()[0]);
    // The package as it was; the run's folder gone.
    EXPECT_EQ(package, PackageFiles());
    EXPECT_TRUE(RunFolders().empty()) << RunFolders().front();
    // One wait for the deletion INF, the pause before the request, then 500 and 2000 ms.
    ASSERT_GE(pauses.size(), 4u);
    EXPECT_EQ(500u, pauses[0]);
    EXPECT_EQ(100u, pauses[1]);
    EXPECT_EQ(500u, pauses[pauses.size() - 2]);
    EXPECT_EQ(2000u, pauses.back());
    EXPECT_TRUE(boxes.empty()) << boxes[0].text;
}

// A package the PC may only read, as on a read-only share: the earlier
// package is still uninstalled, and nothing of the package changes. Wine
// lets root rename a read-only file, so the package is also held open by
// readers that let nobody else write or rename, as a read-only share does.
TEST_F(EngineInvocation, UninstallFromAReadOnlyPackage)
{
    RecordMessageBoxes();
    RecordPauses();
    struct Case {
        const char* what;
        bool readOnly, held;
    };
    const Case cases[] = {
        { "read-only files", true, false },
        { "files open to readers only", false, true },
        { "both", true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string parked = Parked(DeletionInf());
        const std::string content = ReadTextFile(parked);
        if (c.readOnly) ::SetFileAttributesA(parked.c_str(), FILE_ATTRIBUTE_READONLY);
        std::vector<std::string> package = PackageFiles();
        {
            HeldFile reader(parked, c.held ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
            ASSERT_TRUE(reader.IsOpen());
            LogLines().clear();
            dlg.m_strProgress.clear();

            EXPECT_EQ(1, dlg.UninstallDriver());
        }
        EXPECT_EQ("", dlg.m_strProgress);
        ASSERT_EQ(1u, EngineCommandLines().size());
        EXPECT_EQ(DeletionInfName(), InfOf(EngineCommandLines()[0]).substr(InfOf(EngineCommandLines()[0]).size() -
                                                                             DeletionInfName().size()));
        EXPECT_EQ(std::vector<std::string>{ "STATUS_SUCCESS\n" }, LogLinesStartingWith("STATUS_"));
        EXPECT_EQ(package, PackageFiles());
        EXPECT_EQ(content, ReadTextFile(parked));
        EXPECT_EQ(c.readOnly, (FileAttributes(parked) & FILE_ATTRIBUTE_READONLY) != 0);
        EXPECT_TRUE(RunFolders().empty()) << RunFolders().front();
        ::SetFileAttributesA(parked.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// A deletion INF that is there but cannot be read: a failure, named in the
// pane and kept for the run's outcome; the engine is not called.
TEST_F(EngineInvocation, UninstallWithAnUnreadableDeletionInf)
{
    RecordMessageBoxes();
    std::vector<DWORD>& pauses = RecordPauses();
    const std::string parked = Parked(DeletionInf());
    HeldFile holder(parked, 0);
    ASSERT_TRUE(holder.IsOpen());

    EXPECT_EQ(0, dlg.UninstallDriver());

    const std::string fault = parked + " cannot be read: " + SystemErrorLine(ERROR_SHARING_VIOLATION);
    EXPECT_EQ("Impossible to uninstall driver.\n     " + fault + "\r\n", dlg.m_strProgress);
    EXPECT_EQ(fault, dlg.m_strPackageFault);
    EXPECT_EQ(std::vector<DWORD>{ 500 }, pauses) << "no waiting for a file that is there";
    EXPECT_TRUE(EngineCommandLines().empty());
    EXPECT_TRUE(RunFolders().empty()) << RunFolders().front();
}

TEST_F(EngineInvocation, UninstallWithoutTheDeletionInf)
{
    ::DeleteFileA(Parked(DeletionInf()).c_str());
    std::vector<DWORD>& pauses = RecordPauses();

    EXPECT_EQ(1, dlg.UninstallDriver());

    EXPECT_EQ("Impossible to uninstall driver.\nFile " + DeletionInf() + " not renamed. \n", dlg.m_strProgress);
    EXPECT_EQ(std::vector<DWORD>(10, 500), pauses);
    EXPECT_TRUE(EngineCommandLines().empty());
    EXPECT_EQ("", dlg.m_strPackageFault) << "a package without a deletion INF is no fault";
    ASSERT_GE(LogLines().size(), 3u);
    const std::vector<std::string> sink = { "     ", DeletionInf().substr(0, DeletionInf().size() - 3) + "???",
                                            ":   file not found\r\n" };
    EXPECT_EQ(sink, std::vector<std::string>(LogLines().begin(), LogLines().begin() + 3));
}

TEST_F(EngineInvocation, UninstallFromProgramFoldersUpToThePathLimit)
{
    RecordMessageBoxes();
    RecordPauses();
    // The longest program folder whose deletion INF path the system's file
    // functions still take, and one a little shorter.
    const std::string tail = (is64 ? "\\64BIT\\DriverDEL\\" : "\\DriverDEL\\") + DeletionInfName();
    const std::string base = "C:\\KorvelTest\\";
    for (size_t length : { 259u, 200u }) {
        SCOPED_TRACE(testing::Message() << "deletion INF path of " << length << " characters");
        const std::string name(length - base.size() - tail.size(), 'p');
        const std::string longFolder = MakeProgramFolder(name);
        ASSERT_EQ(length, (longFolder + tail).size());
        const std::string parked = longFolder + tail.substr(0, tail.size() - 3) + "___";
        ASSERT_TRUE(FileExists(parked));
        dlg.m_strAppDir = longFolder;
        dlg.m_strProgress.clear();
        LogLines().clear();

        EXPECT_EQ(1, dlg.UninstallDriver());

        EXPECT_EQ("", dlg.m_strProgress);
        ASSERT_EQ(1u, EngineCommandLines().size());
        EXPECT_EQ(0u, InfOf(EngineCommandLines()[0]).find(TempFolder() + "KorvelRun")) << EngineCommandLines()[0];
        EXPECT_TRUE(FileExists(parked)) << "the package as it was";
        RemoveTree(longFolder);
    }
}

// The limit counts characters, as Windows does, not the bytes of the ANSI
// code page: a Chinese character is two bytes in GBK. Run under the zh_CN
// locale (code page 936). Wine makes no file of a Chinese name without the
// host's zh_CN locale (measured: it answers "file not found"), so the
// folders are not made: the limit is decided before any file is touched, and
// a path within it goes on to the search for the deletion INF.
TEST_F(EngineInvocation, ChineseProgramFoldersUpToThePathLimit)
{
    ASSERT_EQ(936u, ::GetACP()) << "run under the zh_CN locale";
    RecordMessageBoxes();
    std::vector<DWORD>& pauses = RecordPauses();
    const std::string tail = (is64 ? "\\64BIT\\DriverDEL\\" : "\\DriverDEL\\") + DeletionInfName();
    const std::string base = "C:\\KorvelTest\\";
    // Folder names of Chinese characters (from U+4E2D), joined by backslashes
    // into `characters` characters.
    auto chineseFolder = [](size_t characters) {
        wchar_t next = 0x4E2D;
        std::string folderName;
        size_t remaining = characters;
        while (remaining > 0) {
            size_t part = std::min<size_t>(60, remaining);
            if (remaining - part == 1) --part;  // no name may end in a backslash
            for (size_t i = 0; i < part; ++i) {
                char bytes[8] = {};
                const wchar_t chinese = next++;
                const int length = ::WideCharToMultiByte(CP_ACP, 0, &chinese, 1, bytes, sizeof bytes, nullptr, nullptr);
                folderName.append(bytes, length);
            }
            remaining -= part;
            if (remaining > 0) {
                folderName += "\\";
                --remaining;
            }
        }
        return folderName;
    };
    struct Case {
        size_t length;  // characters of the deletion INF path
        int result;
        bool searched;
    };
    for (const Case& c : { Case{ 259, 1, true }, Case{ 260, 0, false } }) {
        SCOPED_TRACE(testing::Message() << "deletion INF path of " << c.length << " characters");
        const std::string appDir = base + chineseFolder(c.length - base.size() - tail.size());
        const std::string path = appDir + tail;
        ASSERT_EQ(static_cast<int>(c.length), ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0) - 1);
        ASSERT_GT(path.size(), 300u) << "more bytes than the limit's characters";
        dlg.m_strAppDir = appDir;
        dlg.m_strProgress.clear();
        LogLines().clear();
        pauses.clear();

        EXPECT_EQ(c.result, dlg.UninstallDriver());

        if (c.searched) {
            EXPECT_EQ("Impossible to uninstall driver.\nFile " + path + " not renamed. \n", dlg.m_strProgress);
            EXPECT_EQ(std::vector<DWORD>(10, 500), pauses);
        } else {
            EXPECT_EQ("Impossible to uninstall driver.\nFile " + path + " not renamed: path too long. \n",
                      dlg.m_strProgress);
            EXPECT_TRUE(pauses.empty());
        }
    }
}

TEST_F(EngineInvocation, UninstallFromAProgramFolderOverThePathLimit)
{
    std::vector<DWORD>& pauses = RecordPauses();
    const std::string tail = (is64 ? "\\64BIT\\DriverDEL\\" : "\\DriverDEL\\") + DeletionInfName();
    const std::string base = "C:\\KorvelTest\\";
    dlg.m_strAppDir = base + std::string(260 - base.size() - tail.size(), 'p');
    ASSERT_EQ(260u, (dlg.m_strAppDir + tail).size());

    // A failure the run reports, not a step passed over as done.
    EXPECT_EQ(0, dlg.UninstallDriver());

    EXPECT_EQ("Impossible to uninstall driver.\nFile " + dlg.m_strAppDir + tail + " not renamed: path too long. \n",
              dlg.m_strProgress);
    EXPECT_TRUE(pauses.empty()) << "nothing to wait for";
    EXPECT_TRUE(EngineCommandLines().empty());
}

TEST_F(EngineInvocation, UninstallThatTheEngineFails)
{
    WriteTextFile(Parked(DeletionInf()), kBrokenInf);
    std::vector<BoxRecord>& boxes = RecordMessageBoxes();
    RecordPauses();

    EXPECT_EQ(0, dlg.UninstallDriver());

    const std::string name = DeletionInfName();
    EXPECT_EQ("     " + name + ": failed trying to install the driver\r\n" +
                  "Vexo USB Driver  - Failed trying to Delete the driver\r\n\r\nTRY AGAIN...",
              dlg.m_strProgress);
    EXPECT_EQ(1, dlg.m_nEngineResult);
    EXPECT_EQ(kBrokenInf, ReadTextFile(Parked(DeletionInf())));
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("Failed trying to uninstall the driver\n", boxes[1].text);
}

} // namespace
