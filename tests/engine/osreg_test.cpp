// osreg.exe end to end: the engine as its own process under the Windows
// versions Wine can report, its boxes answered as a person would, and Wine's
// real SetupAPI.
#include <gtest/gtest.h>
#include <windows.h>
#include "engine_support.h"
#include "osreg_runner.h"
#include "real_devices.h"

namespace {
std::vector<std::string> TextsOf(const OsregRun& run)
{
    std::vector<std::string> texts;
    for (const OsregBox& box : run.boxes) texts.push_back(box.text);
    return texts;
}

// Box texts as Wine's static control shows them: "\n" stays, and a text is
// compared up to `prefix` when its end is a system text.
void ExpectBoxes(const OsregRun& run, const std::vector<std::string>& prefixes)
{
    ASSERT_EQ(prefixes.size(), run.boxes.size()) << testing::PrintToString(TextsOf(run));
    for (size_t i = 0; i < prefixes.size(); ++i) {
        EXPECT_EQ(prefixes[i], run.boxes[i].text.substr(0, prefixes[i].size()));
        EXPECT_EQ(run.boxes[i].text.find("\r\n\r\n"), std::string::npos);
    }
}

const char kMissingInf[] = "C:\\korvel\\missing.inf";
}

// Wine 8 takes about 2 s to return from a message box that is answered from
// outside, so most runs here are silent and tell the model by their status.
TEST(Osreg, ModelByWindowsVersion)
{
    // "-name x enable": the service model answers "unsupported" (0); Wine has no
    // VxD loader, so the VxD model's Init fails (1).
    // "-inf <INF> start": the INF model answers "unsupported" (0); a refusal is 1.
    struct Case {
        const char* winver;
        int service;
        int inf;  // not run where the service run was refused (-1)
    };
    const Case cases[] = {
        { "win95", 1, 1 },  { "win98", -1, -1 }, { "winme", -1, -1 }, { "nt351", 0, 1 },
        { "nt40", 0, 1 },   { "win2k", 0, 0 },   { "winxp", 0, 0 },   { "win2003", 0, 0 },
        { "vista", 0, 0 },  { "win7", 0, 0 },    { "win8", 0, 0 },    { "win81", 0, 0 },
        { "win10", 0, 0 },
    };
    const TempInf inf("korvel_osreg_model.inf", OstrandInf("USB\\VID_5F3C&PID_0101"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winver);
        const OsregRun service = RunOsreg(c.winver, { "-silent", "-name", "x", "enable" });
        EXPECT_EQ(c.service, service.status);
        if (c.service == -1) {
            // Refused before anything else, "-silent" included.
            ExpectBoxes(service, { "Use osreg16.exe on this operating system\n" });
            continue;
        }
        EXPECT_TRUE(service.boxes.empty());
        const OsregRun infModel = RunOsreg(c.winver, { "-silent", "-inf", inf.Path(), "start" });
        EXPECT_EQ(c.inf, infModel.status);
        EXPECT_TRUE(infModel.boxes.empty());
    }
}

TEST(Osreg, BoxesAndStatus)
{
    const OsregRun usage = RunOsreg("winxp", {});
    EXPECT_EQ(0, usage.status);
    ASSERT_EQ(1u, usage.boxes.size());
    EXPECT_EQ(0u, usage.boxes[0].text.find("Ostrand driver registration utility, version 10.01\n"));
    // Each line names the program as it was started (osreg.exe, osreg64.exe for the native build).
    const std::string path = KV_OSREG_EXE;
    const std::string program = path.substr(path.find_last_of("\\/") + 1);
    EXPECT_NE(std::string::npos, usage.boxes[0].text.find(program + " -inf <filename> [-silent]"));
    EXPECT_EQ(" Error", usage.boxes[0].caption);
    EXPECT_EQ(std::vector<int>{ IDOK }, usage.boxes[0].buttons);

    struct Case {
        std::vector<std::string> args;
        int status;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        { { "-silent", "-log" }, 1, {} },
        { { "-bogus", "-silent" }, 1, { "unknown option -bogus\n" } },
        { { "-silent", "-inf", "a.inf" }, 1, {} },
        { { "-inf", kMissingInf, "bogus", "start" }, 0,
          { "Invalid parameter bogus\n", "start: unsupported action for this driver\n" } },
        { { "-silent", "-inf", kMissingInf, "install" }, 1, {} },
        { { "enable" }, 1, { "You need to use one of the following flags: -inf / -name / -vxd.\n"
                             "For detailed usage information, run \"osreg\".\n" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const OsregRun run = RunOsreg("winxp", c.args);
        EXPECT_EQ(c.status, run.status);
        EXPECT_EQ(c.boxes, TextsOf(run));
        for (const OsregBox& box : run.boxes) EXPECT_EQ(" Error", box.caption);
    }
}

TEST(Osreg, OutsideTextsAreNeitherFormatsNorOverflows)
{
    const std::string v = "%n%s%x" + std::string(10000, 'A');
    const OsregRun option = RunOsreg("winxp", { "-" + v });
    EXPECT_EQ(1, option.status);
    ExpectBoxes(option, { "unknown option -%n%s%xAAAA" });
    EXPECT_EQ(4095u, option.boxes.at(0).text.size()) << "cut to the message buffer";

    const OsregRun word = RunOsreg("winxp", { "-log", v, "-inf", kMissingInf, v });
    EXPECT_EQ(1, word.status);
    ExpectBoxes(word, { "Invalid parameter %n%s%xAAAA" });

    EXPECT_EQ(0, RunOsreg("winxp", { "-silent", "-log", v, "-name", v, "-file", v, "-startup", "demand", "enable" }).status);
    EXPECT_EQ(1, RunOsreg("win95", { "-silent", "-name", v, "stop" }).status);
}

TEST(Osreg, InstallAndUninstallWithWinesSetupApi)
{
    RemoveDevices("*OSTRAND6");
    ASSERT_EQ(0, CountDevices("*OSTRAND6"));
    const TempInf inf("korvel_osreg.inf", OstrandInf("*OSTRAND6|USB\\VID_5F3C&PID_0101"));
    const std::string copy = InfFolder() + "korvel_osreg.inf";
    ::DeleteFileA(copy.c_str());

    // Wine 8's CM_Locate_DevNodeA answers CR_FAILURE, so asking Windows to look
    // for the USB logger fails here (STATUS_SUCCESS on Windows).
    const OsregRun first = RunOsreg("winxp", { "-inf", inf.Path(), "-log", "C:\\osreg.log", "install" });
    EXPECT_EQ(1, first.status);
    ExpectBoxes(first, { "Cannot locate top device: ", "Failed trying to install the driver\n" });
    EXPECT_EQ(1, CountDevices("*OSTRAND6"));
    EXPECT_TRUE(FileExists(copy)) << "Wine keeps the INF's name for its copy; Windows names it oemN.inf";

    const OsregRun second = RunOsreg("winxp", { "-silent", "-inf", inf.Path(), "install" });
    EXPECT_EQ(1, second.status);
    EXPECT_TRUE(second.boxes.empty());
    EXPECT_EQ(1, CountDevices("*OSTRAND6")) << "the second install finds the device";

    const OsregRun removal = RunOsreg("win7", { "-inf", inf.Path(), "uninstall" });
    EXPECT_EQ(0, removal.status);
    EXPECT_TRUE(removal.boxes.empty());
    EXPECT_FALSE(FileExists(copy));
    // Wine 8 cannot remove the device (its SetupDiSetClassInstallParamsA fails);
    // the removal is shown through the fake table in test_engine.
    EXPECT_EQ(1, CountDevices("*OSTRAND6"));
    RemoveDevices("*OSTRAND6");
}
