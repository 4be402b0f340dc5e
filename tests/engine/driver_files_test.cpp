// The copy of the driver files (the busy-Ostrand path of an installation):
// a silent engine answers the file queue's questions without a box and fails
// with the reason; a talking one leaves them to the setup library's default
// callback, whose boxes the user answers.
#include "engine_support.h"
#include "engine/device_ops.h"
#include "engine/engine_main.h"
#include "engine/engine_output.h"
#include "fake_setupapi.h"

namespace {
FakeSetupApi* g_setup = nullptr;
DWORD g_redirectionRefusal = 0;

// File-system redirection as the commit meets it, in the double's call list.
BOOL WINAPI RecordRedirectionOff(PVOID* oldValue)
{
    g_setup->calls.push_back("RedirectionOff");
    if (g_redirectionRefusal) {
        ::SetLastError(g_redirectionRefusal);
        return FALSE;
    }
    *oldValue = reinterpret_cast<PVOID>(0x5a5a);
    return TRUE;
}

BOOL WINAPI RecordRedirectionBack(PVOID oldValue)
{
    g_setup->calls.push_back(oldValue == reinterpret_cast<PVOID>(0x5a5a) ? "RedirectionBack" : "RedirectionBack?");
    return TRUE;
}

const char kDriver[] = "Vexo_USBdrv64_10_02.sys";
const char kTarget[] = "C:\\windows\\system32\\drivers\\Vexo_USBdrv64_10_02.sys";

class DriverFiles : public EngineTest {
protected:
    FakeSetupApi setup;
    TempInf inf{ "korvel_driver_files.inf", OstrandInf("*OSTRAND6") };
    // The folder of the INF, where a source is found, and one that does not exist.
    std::string PackageFolder() const { return inf.Path().substr(0, inf.Path().rfind('\\') + 1); }
    std::string MissingFolder() const { return PackageFolder() + "korvel_no_such_folder\\"; }
    // How often the default callback was handed a notification.
    int DefaultCalls(UINT notification) const
    {
        char prefix[40];
        std::snprintf(prefix, sizeof prefix, "DefaultCallback 0x%x ", notification);
        return setup.Count(prefix);
    }
    std::string ErrorTextNow() const { return GetEngineErrorText().c_str(); }
};
}

TEST_F(DriverFiles, ASilentEngineShowsNoBox)
{
    struct Case {
        const char* name;
        std::vector<QueueNotice> notices;
        bool result;
        std::string reason;  // within the engine error text, after the INF's path
    };
    const std::string file = inf.Path().substr(inf.Path().rfind('\\') + 1);
    const Case cases[] = {
        { "the source is there",
          { { SPFILENOTIFY_NEEDMEDIA, PackageFolder(), file, "" },
            { SPFILENOTIFY_STARTCOPY, PackageFolder(), file, kTarget },
            { SPFILENOTIFY_ENDCOPY, PackageFolder(), file, kTarget } },
          true, "" },
        { "the source is missing",
          { { SPFILENOTIFY_NEEDMEDIA, MissingFolder(), kDriver, "" } },
          false,
          ": the source file " + MissingFolder() + kDriver + " cannot be found: " +
              ErrorText(ERROR_PATH_NOT_FOUND).c_str() },
        { "a copy fails",
          { { SPFILENOTIFY_STARTCOPY, PackageFolder(), kDriver, kTarget },
            { SPFILENOTIFY_COPYERROR, PackageFolder(), kDriver, kTarget, ERROR_ACCESS_DENIED } },
          false,
          ": " + PackageFolder() + kDriver + " to " + kTarget + ": " + ErrorText(ERROR_ACCESS_DENIED).c_str() },
        { "a rename fails",
          { { SPFILENOTIFY_RENAMEERROR, PackageFolder(), kDriver, kTarget, ERROR_SHARING_VIOLATION } },
          false,
          ": " + PackageFolder() + kDriver + " to " + kTarget + ": " + ErrorText(ERROR_SHARING_VIOLATION).c_str() },
    };
    g_bSilent = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup.calls.clear();
        setup.callbackAnswers.clear();
        setup.commitNotices = c.notices;
        g_strEngineError = "earlier warning\n";
        EXPECT_EQ(c.result, InstallDriverFiles(inf.Path().c_str()));
        EXPECT_TRUE(boxes.empty()) << boxes[0].text;
        // Questions are answered here; the rest goes to the default callback with its context.
        EXPECT_EQ(0, DefaultCalls(SPFILENOTIFY_NEEDMEDIA));
        EXPECT_EQ(0, DefaultCalls(SPFILENOTIFY_COPYERROR));
        EXPECT_EQ(0, DefaultCalls(SPFILENOTIFY_RENAMEERROR));
        int passedOn = 0;
        for (const QueueNotice& notice : c.notices)
            if (notice.notification == SPFILENOTIFY_STARTCOPY || notice.notification == SPFILENOTIFY_ENDCOPY)
                ++passedOn;
        EXPECT_EQ(passedOn, setup.Count("DefaultCallback "));
        if (c.result) {
            EXPECT_EQ("earlier warning\n", ErrorTextNow());
            EXPECT_EQ(std::vector<UINT>({ FILEOP_DOIT, FILEOP_DOIT, NO_ERROR }), setup.callbackAnswers);
            continue;
        }
        EXPECT_EQ(static_cast<UINT>(FILEOP_ABORT), setup.callbackAnswers.back());
        EXPECT_EQ("earlier warning\nError copying the driver files of " + inf.Path() + c.reason + "\n",
                  ErrorTextNow());
    }
}

TEST_F(DriverFiles, TheDefaultCallbackGetsTheContextOfItsOwn)
{
    g_bSilent = true;
    setup.commitNotices = { { SPFILENOTIFY_STARTCOPY, PackageFolder(), kDriver, kTarget } };
    EXPECT_TRUE(InstallDriverFiles(inf.Path().c_str()));
    EXPECT_EQ(1, setup.Count("Commit default=0 "));
    char expected[64];
    std::snprintf(expected, sizeof expected, "DefaultCallback 0x%x context=0x7171", SPFILENOTIFY_STARTCOPY);
    EXPECT_EQ(1, setup.Count(expected));
}

TEST_F(DriverFiles, ATalkingEngineLeavesTheQuestionsToTheDefaultCallback)
{
    // The user is there: the default callback's boxes ask, and Abort fails the copy.
    struct Case {
        const char* name;
        QueueNotice notice;
        int answer;
    };
    const Case cases[] = {
        { "a missing source", { SPFILENOTIFY_NEEDMEDIA, MissingFolder(), kDriver, "" }, IDCANCEL },
        { "a copy fails", { SPFILENOTIFY_COPYERROR, PackageFolder(), kDriver, kTarget, ERROR_ACCESS_DENIED },
          IDABORT },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup.calls.clear();
        setup.commitNotices = { c.notice };
        AnswerBoxes({ c.answer });
        g_strEngineError = "";
        EXPECT_FALSE(InstallDriverFiles(inf.Path().c_str()));
        // Passed on with the default callback's own context.
        char passedOn[64];
        std::snprintf(passedOn, sizeof passedOn, "DefaultCallback 0x%x context=0x7171", c.notice.notification);
        EXPECT_EQ(1, setup.Count(passedOn));
        EXPECT_EQ(1u, boxes.size());
        EXPECT_EQ(0u, ErrorTextNow().find("Error copying the driver files of " + inf.Path() + ": "))
            << ErrorTextNow();
    }
}

TEST_F(DriverFiles, TheCommitCopiesIntoTheNativeFoldersUnderWow64)
{
    // A 32-bit program on 64-bit Windows would put the driver into SysWOW64,
    // where the 64-bit kernel never loads it: redirection is off for the
    // commit. A native program has nothing redirected, and nothing is touched.
    struct Case {
        const char* name;
        bool wow64;
        DWORD refusal;  // Wow64DisableWow64FsRedirection fails with it
        bool result;
        std::vector<std::string> calls;
    };
    const std::vector<std::string> start = { "OpenQueue", "QueueSection DriverInstall layout=null root=(none) flags=0x2100",
                                             "InitCallback owner=null" };
    const std::vector<std::string> end = { "TermCallback", "CloseQueue" };
    auto joined = [&](std::vector<std::string> middle) {
        std::vector<std::string> all = start;
        all.insert(all.end(), middle.begin(), middle.end());
        all.insert(all.end(), end.begin(), end.end());
        return all;
    };
    const Case cases[] = {
        { "under WOW64", true, 0, true,
          joined({ "RedirectionOff", "Commit default=0 context=(own)", "RedirectionBack",
                   "PromptReboot scanOnly=1 owner=null" }) },
        { "a native program", false, 0, true,
          joined({ "Commit default=0 context=(own)", "PromptReboot scanOnly=1 owner=null" }) },
        { "under WOW64, redirection stays on", true, ERROR_ACCESS_DENIED, false, joined({ "RedirectionOff" }) },
    };
    g_setup = &setup;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerWow64(c.wow64);
        g_Win.Wow64DisableWow64FsRedirection = RecordRedirectionOff;
        g_Win.Wow64RevertWow64FsRedirection = RecordRedirectionBack;
        g_redirectionRefusal = c.refusal;
        setup.calls.clear();
        g_strEngineError = "";
        EXPECT_EQ(c.result, InstallDriverFiles(inf.Path().c_str()));
        EXPECT_EQ(c.calls, setup.calls);
        if (c.result) {
            EXPECT_EQ("", ErrorTextNow());
        } else {
            EXPECT_EQ("Cannot turn off the file system redirection for the driver files of " + inf.Path() + ": " +
                          ErrorText(c.refusal).c_str() + "\n",
                      ErrorTextNow());
        }
    }
}

// A driver file in use is replaced when Windows restarts: the queue says so
// by a delayed operation, or by its answer after the commit. Either asks
// for a restart, in a silent engine and in one with a user at the screen;
// the delayed notice still reaches the default callback.
TEST_F(DriverFiles, AFileLeftForTheNextRestartAsksForARestart)
{
    struct Case {
        const char* name;
        bool delayed;   // the commit tells of a delayed operation
        INT answer;     // SetupPromptReboot's answer
        bool restart;
    };
    const Case cases[] = {
        { "nothing delayed", false, 0, false },
        { "a delayed operation", true, 0, true },
        { "the queue: a file in use", false, SPFILEQ_FILE_IN_USE, true },
        { "the queue: a restart recommended", false, SPFILEQ_REBOOT_RECOMMENDED, true },
        { "the queue cannot tell", false, -1, false },
    };
    for (bool silent : { true, false }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (silent ? ", silent" : ", with a user"));
            g_bSilent = silent;
            g_bRebootRequired = false;
            setup.calls.clear();
            setup.commitNotices = { { SPFILENOTIFY_STARTCOPY, PackageFolder(), kDriver, kTarget } };
            if (c.delayed)
                setup.commitNotices.push_back({ SPFILENOTIFY_FILEOPDELAYED, PackageFolder(), kDriver, kTarget });
            setup.rebootAnswer = c.answer;
            g_strEngineError = "";
            EXPECT_TRUE(InstallDriverFiles(inf.Path().c_str())) << ErrorTextNow();
            EXPECT_EQ(c.restart, g_bRebootRequired);
            EXPECT_EQ(c.delayed ? 1 : 0, DefaultCalls(SPFILENOTIFY_FILEOPDELAYED));
            // Asked without a box, and only after a commit that went through.
            EXPECT_EQ(c.delayed ? 0 : 1, setup.Count("PromptReboot scanOnly=1 owner=null"));
            EXPECT_TRUE(boxes.empty());
        }
    }
    // A commit that fails asks for nothing.
    setup.calls.clear();
    setup.commitError = ERROR_ACCESS_DENIED;
    setup.rebootAnswer = SPFILEQ_FILE_IN_USE;
    g_bRebootRequired = false;
    EXPECT_FALSE(InstallDriverFiles(inf.Path().c_str()));
    EXPECT_FALSE(g_bRebootRequired);
    EXPECT_EQ(0, setup.Count("PromptReboot"));
}
