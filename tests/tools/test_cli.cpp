// uidriver.exe, the driver for scripts, against the same target program.
#include <cstring>
#include <fstream>
#include <iterator>
#include "tools/fixture_session.h"

namespace {

// Driver presets exitCode to 0xFFFFFFFF, so a driver that never started is not taken for one of
// the codes the tests expect. Standard output and error arrive together in out.
struct DriverRun {
    DWORD exitCode;
    std::string out;
};

// Runs uidriver.exe with `args`, its output caught in a file.
DriverRun Driver(const std::string& args)
{
    char dir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    std::string outPath = std::string(dir) + "uidriver_cli_out.txt";
    // TRUE makes the file handle inheritable; without it the child could not write to the handle
    // it is given as its output.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    ScopedHandle out(::CreateFileA(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_TRUE(out.Valid());
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = out.Get();
    si.hStdError = out.Get();
    std::string exe = uid::WindowsPath(DriverExe());
    // The quotes keep a path with spaces together as the first argument.
    std::string line = "\"" + exe + "\" " + args;
    PROCESS_INFORMATION pi = {};
    DriverRun run = {0xFFFFFFFF, ""};
    if (!::CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        ADD_FAILURE() << "cannot start " << exe;
        return run;
    }
    ScopedHandle process(pi.hProcess), thread(pi.hThread);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pi.hProcess, kWaitMs));
    ::GetExitCodeProcess(pi.hProcess, &run.exitCode);
    // Closed before the file is read back and removed: the handle does not share deletion, so
    // DeleteFileA would fail while it is open.
    out.Reset();
    std::ifstream in(outPath, std::ios::binary);
    run.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    in.close();
    ::DeleteFileA(outPath.c_str());
    return run;
}

using Cli = FixtureSession;

// The steps share one fixture process and build on each other: the one counted click shows up
// again in the exit code at the end.
TEST_F(Cli, ListsDumpsAndActsOnTheNewestDialogOfAProgram)
{
    std::string pid = std::to_string(program.Pid());
    DriverRun list = Driver("list " + pid);
    EXPECT_EQ(0u, list.exitCode);
    EXPECT_NE(std::string::npos, list.out.find("uid_fixture_app.exe")) << list.out;
    EXPECT_NE(std::string::npos, list.out.find("\"Fixture Form\"")) << list.out;

    DriverRun dump = Driver("--exe uid_fixture_app.exe dump");
    EXPECT_EQ(0u, dump.exitCode);
    EXPECT_NE(std::string::npos, dump.out.find("\"Fixture Form\"")) << dump.out;
    EXPECT_NE(std::string::npos, dump.out.find("1001 Edit       visible enabled  \"Sample name\"")) << dump.out;

    EXPECT_EQ(0u, Driver("--pid " + pid + " click 1003").exitCode);
    EXPECT_EQ(1u, Driver("--pid " + pid + " click 1004").exitCode);   // disabled
    EXPECT_TRUE(uid::WaitUntil([&] { return uid::ControlText(dlg.hwnd, IDC_COUNTER) == "clicks: 1"; }, kWaitMs));

    // Control 1007 opens a message box. The commands that follow name the same process, and now
    // reach the box because it is the newest dialog.
    EXPECT_EQ(0u, Driver("--pid " + pid + " click 1007").exitCode);
    DriverRun text = Driver("--pid " + pid + " text");
    // The message keeps its own CR LF, and the driver ends its output with a single line feed.
    EXPECT_EQ("Stop here?\r\nSecond line\n", text.out);
    EXPECT_EQ("stop\n", Driver("--pid " + pid + " icon").out);
    EXPECT_EQ(0u, Driver("--pid " + pid + " answer cancel").exitCode);
    // The fixture shows what MessageBoxA returned, and IDCANCEL is 2.
    EXPECT_TRUE(uid::WaitUntil([&] { return uid::ControlText(dlg.hwnd, IDC_ANSWER) == "answer: 2"; }, kWaitMs));

    char dir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    std::string shot = std::string(dir) + "uidriver_cli_shot.bmp";
    EXPECT_EQ(0u, Driver("--pid " + pid + " shot \"" + shot + "\"").exitCode);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(shot.c_str()));
    ::DeleteFileA(shot.c_str());

    EXPECT_EQ(0u, Driver("--pid " + pid + " escape").exitCode);
    // IDCANCEL is 2 and one click was counted, so the code is 2 + 10 = 12; the refused click on
    // 1004 adds nothing.
    EXPECT_EQ(static_cast<DWORD>(IDCANCEL + 10), ExitCode());
    EXPECT_EQ(1u, Driver("--pid " + pid + " --wait 200 dump").exitCode);   // nothing left to act on
    // An unknown command gives 2, distinct from the 1 of an action that could not be done.
    EXPECT_EQ(2u, Driver("frobnicate").exitCode);
}

} // namespace
