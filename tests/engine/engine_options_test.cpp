// The engine's options: every error text, its status, and which boxes appear
// with and without "-silent" in front.
#include "engine_support.h"
#include "engine/engine_main.h"
#include "engine/engine_output.h"
#include "engine/setup_binding.h"
#include "platform/log_sink.h"

namespace {
// Makes the test fail as soon as the engine tries to load a library. It still sets a last error
// and returns null, so the engine sees an ordinary refusal and the test can run on to its other
// checks.
HMODULE WINAPI RefuseLoad(LPCSTR, HANDLE, DWORD)
{
    ADD_FAILURE() << "no driver object may be made";
    ::SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}
// Catches the other way to a driver object, the service manager. It leaves the last error alone,
// unlike RefuseLoad.
SC_HANDLE WINAPI RefuseManager(LPCSTR, LPCSTR, DWORD)
{
    ADD_FAILURE() << "no driver object may be made";
    return nullptr;
}

class EngineOptions : public EngineTest {
protected:
    void SetUp() override
    {
        // Code 14 is NT 6.1 in kVersions, so the results do not depend on the Windows or Wine
        // version that runs the tests.
        FakeWindowsCode(14);
        g_Win.LoadLibraryExA = RefuseLoad;
        g_Win.OpenSCManagerA = RefuseManager;
    }
};
}

// Each case runs twice, first talking and then silent. The status is a failure both times; only
// the box differs.
TEST_F(EngineOptions, ErrorsEndTheCallBeforeAnythingElse)
{
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Several cases put an action such as "start" or "install" after the bad option. If the engine
    // began the action before it had checked the options, the refusing stubs of the fixture could
    // report it.
    const Case cases[] = {
        { { "-log" }, "Please specify a filename after the '-log' option\n" },
        { { "-inf", "a.inf", "-log" }, "Please specify a filename after the '-log' option\n" },
        { { "-inf" }, "Please specify a filename after the '-inf' option\n" },
        { { "-name" }, "Please specify a name after the '-name' option\n" },
        { { "-startup" }, "Please specify a startup level after the '-startup' option\n" },
        { { "-startup", "fast", "start" },
          "Please specify one of those values after the '-startup' option\n  boot, system, automatic, demand, disabled\n" },
        { { "-startup", "demand", "-startup", "manual", "start" },
          "Please specify one of those values after the '-startup' option\n  boot, system, automatic, demand, disabled\n" },
        { { "-file" }, "Please specify a filename after the '-file' option\n" },
        { { "-bogus", "install" }, "unknown option -bogus\n" },
        { { "-", "install" }, "unknown option -\n" },
        { { "-inf", "a.inf", "-vxd", "-Inff", "a.inf" }, "unknown option -Inff\n" },
        // The option check comes before the Windows version is matched against the options.
        { { "-vxd", "-inf", "a.inf", "-x" }, "unknown option -x\n" },
    };
    for (const Case& c : cases) {
        for (bool silent : { false, true }) {
            SCOPED_TRACE(c.error + std::string(silent ? " (silent)" : ""));
            // The engine sets this flag and does not clear it. Without the reset, the talking run
            // of the second case would inherit the silence of the first case and show no box.
            g_bSilent = false;
            std::vector<std::string> args = c.args;
            // It has to go in front: options take effect in the order they are read, so a
            // "-silent" behind the bad option would come too late.
            if (silent) args.insert(args.begin(), "-silent");
            // Starts an empty record, so that the count of one below belongs to this run alone.
            AnswerBoxes({});
            EXPECT_EQ(STATUS_FAILURE, RunEngine(args));
            if (silent) {
                EXPECT_TRUE(boxes.empty());
            } else {
                // An ASSERT, because boxes[0] is read next and must exist. A failure here ends the
                // whole test, including the cases still to come.
                ASSERT_EQ(1u, boxes.size());
                EXPECT_EQ(c.error, boxes[0].text);
                EXPECT_EQ(EngineCaption(), boxes[0].caption);
                EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONERROR), boxes[0].type);
            }
        }
    }
}

TEST_F(EngineOptions, SilentTakesEffectWhereItIsRead)
{
    EXPECT_EQ(STATUS_FAILURE, RunEngine({ "-bogus", "-silent" }));
    EXPECT_EQ(std::vector<std::string>{ "unknown option -bogus\n" }, Texts());
    EXPECT_FALSE(g_bSilent) << "the error came before -silent was read";

    // The option matches in any letter case. The record is not restarted between the calls, so a
    // count that stays at 1 means that the later runs added no box.
    EXPECT_EQ(STATUS_FAILURE, RunEngine({ "-SILENT", "-bogus" }));
    EXPECT_EQ(1u, boxes.size());
    EXPECT_TRUE(g_bSilent);

    // It stays set for the rest of the process.
    EXPECT_EQ(STATUS_FAILURE, RunEngine({ "-bogus" }));
    // Without arguments the engine would show its usage. Silence suppresses that box too, but the
    // status is still a success.
    EXPECT_EQ(STATUS_SUCCESS, RunEngine({}));
    EXPECT_EQ(1u, boxes.size());
}

TEST_F(EngineOptions, OnlyTheProgramShowsTheUsage)
{
    EXPECT_EQ(STATUS_SUCCESS, RunEngine({}));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONINFORMATION), boxes[0].type);
    EXPECT_EQ(EngineCaption(), boxes[0].caption);
    const std::string& text = boxes[0].text;
    // Only the text before the first "  -startup" is compared whole. If that marker were missing,
    // find would give npos, the whole text would be compared and the check would fail.
    EXPECT_EQ("Ostrand driver registration utility, version 10.01\nCommand usage:\n"
              "non-WDM Drivers: (WinNT4; .VXD drivers on Win95/98/Me; kernel plug-ins on all Windows platforms)\n\n"
              "osreg [Options ...] Action [Action ...]\nOptions:\n",
              text.substr(0, text.find("  -startup")));
    EXPECT_NE(std::string::npos, text.find("\nosreg -inf <filename> [-silent] [-log <filename>] Action [Action ...]\n"));
    EXPECT_NE(std::string::npos, text.find("  -name <name>:     Set then name of the driver (default: Ostrand6).\n"));
    EXPECT_NE(std::string::npos, text.find("  -inf <filename>:  Full path to an INF file to be dynamiclly loaded.\n"));
    const std::string tail = "  disable:   disable the driver.\n\nFor more information, please refer to Ostrand manual.\n\n";
    // Guards the subtraction below: with a shorter text the unsigned difference would wrap and
    // substr would throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(tail, text.substr(text.size() - tail.size()));
}

TEST_F(EngineOptions, OptionsWithoutActionsMakeNoDriver)
{
    // These options are all well formed, "BOOT" in capitals included. The engine is talking, so an
    // empty record shows that the failure is not one of the option errors, which would have
    // brought a box.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             { "-inf", "a.inf" }, { "-name", "svc", "-startup", "BOOT" }, { "-inf", "a.inf", "-log", "x.txt" } }) {
        AnswerBoxes({});
        EXPECT_EQ(STATUS_FAILURE, RunEngine(args)) << args[0];
        EXPECT_TRUE(boxes.empty()) << args[0];
    }
}

TEST_F(EngineOptions, LogSetsTheSharedLogPathWhenItIsUnset)
{
    // A writable array, so that the test can empty the path in place while g_pszLogPath still
    // points to it.
    char installerPath[] = "C:\\pkg\\Vexo_USBins2008.txt";
    g_pszLogPath = nullptr;
    RunEngine({ "-log", "C:\\first.txt" });
    ASSERT_NE(nullptr, g_pszLogPath);
    // RunEngine has destroyed its argument strings by now, so the engine must have kept a copy of
    // the path and not a pointer into argv.
    EXPECT_STREQ("C:\\first.txt", g_pszLogPath);
    RunEngine({ "-log", "C:\\second.txt" });
    EXPECT_STREQ("C:\\first.txt", g_pszLogPath) << "a set path is kept";

    g_pszLogPath = installerPath;
    RunEngine({ "-log", "C:\\third.txt" });
    // Compares the addresses, not the texts: the engine must leave the installer's own pointer in
    // place.
    EXPECT_EQ(installerPath, g_pszLogPath);
    installerPath[0] = '\0';
    RunEngine({ "-log", "C:\\fourth.txt" });
    EXPECT_STREQ("C:\\fourth.txt", g_pszLogPath) << "an empty path counts as unset";
    // The pointer is global, so it is reset to keep the path out of later tests in the same
    // process.
    g_pszLogPath = nullptr;
}
