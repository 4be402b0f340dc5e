// The 32-bit program handing its run to the native Korvel64.exe beside it.
// This test program stands for the 32-bit Korvel.exe: the seam tells it that
// it runs under WOW64 (or not), which processor Windows runs on, where its
// own file is and what command line it was given. hand_over_child.exe, copied
// in as Korvel64.exe, notes how it was started and exits with a chosen code.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "app/hand_over.h"
#include "app/command_tail.h"
#include "framework/handles.h"
#include "support/seam_guard.h"
#include "support/test_app.h"
#include "tools/prefixkit/prefix_kit.h"

namespace {

const USHORT kMachineI386 = 0x014c;
const USHORT kMachineAmd64 = 0x8664;
const USHORT kMachineArm64 = 0xAA64;

// What the fakes answer.
std::string g_module;           // this program's own file
std::string g_commandLine;
bool g_hasWow64Process2 = true; // Windows 10 1511 and later
USHORT g_nativeMachine = kMachineAmd64;
WORD g_nativeArch = PROCESSOR_ARCHITECTURE_AMD64;

DWORD WINAPI FakeModuleFileName(HMODULE module, LPSTR name, DWORD size)
{
    if (module) return RealWin().GetModuleFileNameA(module, name, size);
    if (g_module.size() >= size) return 0;
    std::memcpy(name, g_module.c_str(), g_module.size() + 1);
    return static_cast<DWORD>(g_module.size());
}

LPSTR WINAPI FakeCommandLine() { return const_cast<LPSTR>(g_commandLine.c_str()); }

BOOL WINAPI FakeIsWow64Process2(HANDLE, USHORT* process, USHORT* native)
{
    *process = kMachineI386;
    *native = g_nativeMachine;
    return TRUE;
}

void WINAPI FakeNativeSystemInfo(LPSYSTEM_INFO info)
{
    std::memset(info, 0, sizeof *info);
    info->wProcessorArchitecture = g_nativeArch;
}

FARPROC WINAPI FakeGetProcAddress(HMODULE module, LPCSTR name)
{
    if (HIWORD(name) != 0 && std::strcmp(name, "IsWow64Process2") == 0)
        return g_hasWow64Process2 ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&FakeIsWow64Process2)) : nullptr;
    if (HIWORD(name) != 0 && std::strcmp(name, "GetNativeSystemInfo") == 0)
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&FakeNativeSystemInfo));
    return RealWin().GetProcAddress(module, name);
}

std::string TempFolder(const char* name)
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(sizeof temp, temp);
    std::string path(temp);
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path + name;
}

// The stand-in for Korvel64.exe, built beside this test program.
std::string ChildProgram()
{
    char module[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, module, sizeof module);
    std::string path(module);
    return path.substr(0, path.find_last_of('\\') + 1) + "hand_over_child.exe";
}

class HandOver : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Blanks in the folder, as in "C:\Program Files\...": the native
        // program's name must be quoted on its command line.
        folder = TempFolder("korvel hand over");
        elsewhere = TempFolder("korvel elsewhere");
        for (const std::string& f : { folder, elsewhere }) {
            RemoveTree(f);
            ASSERT_TRUE(::CreateDirectoryA(f.c_str(), nullptr)) << f;
        }
        char current[MAX_PATH] = {};
        ::GetCurrentDirectoryA(sizeof current, current);
        startFolder = current;

        g_module = folder + "\\Korvel.exe";
        g_commandLine = "\"C:\\Downloads\\Vexo USB\\Korvel.exe\" /S /LOG=\"C:\\Deploy Logs\\k.log\"";
        g_hasWow64Process2 = true;
        g_nativeMachine = kMachineAmd64;
        g_nativeArch = PROCESSOR_ARCHITECTURE_AMD64;
        g_Win.GetModuleFileNameA = FakeModuleFileName;
        g_Win.GetCommandLineA = FakeCommandLine;
        g_Win.GetProcAddress = FakeGetProcAddress;
        AnswerWow64(true);
    }
    void TearDown() override
    {
        ::SetCurrentDirectoryA(startFolder.c_str());
        RemoveTree(folder);
        RemoveTree(elsewhere);
    }

    // Korvel64.exe in `where`, exiting with `code`.
    void PlantNative(const std::string& where, int code)
    {
        ASSERT_TRUE(::CopyFileA(ChildProgram().c_str(), (where + "\\Korvel64.exe").c_str(), FALSE)) << ChildProgram();
        WriteTextFile(where + "\\exit_code.txt", std::to_string(code));
    }
    static bool Ran(const std::string& where) { return FileExists(where + "\\command_line.txt"); }
    std::string ChildCommandLine() const { return ReadTextFile(folder + "\\command_line.txt"); }

    SeamGuard seam;
    std::string folder;
    std::string elsewhere;
    std::string startFolder;
};

// Who hands over: only a program under WOW64 on x64 Windows with the native
// program beside it. The 32-bit program on 32-bit Windows and the native
// program are not under WOW64; ARM64 Windows runs x86 programs under WOW64,
// and there GetNativeSystemInfo may show an x86 program an emulated x64.
TEST_F(HandOver, DecisionTable)
{
    enum Beside { Nothing, Program, Folder, NotAProgram };
    struct Case {
        const char* what;
        bool wow64;
        bool hasWow64Process2;
        USHORT nativeMachine;
        WORD nativeArch;
        Beside beside;
        bool handedOver;
    };
    const WORD amd64 = PROCESSOR_ARCHITECTURE_AMD64;
    const WORD intel = PROCESSOR_ARCHITECTURE_INTEL;
    const Case cases[] = {
        { "x64 Windows 10, Korvel64.exe beside", true, true, kMachineAmd64, amd64, Program, true },
        { "x64 Windows 7, Korvel64.exe beside", true, false, 0, amd64, Program, true },
        { "x64 Windows 10, nothing beside", true, true, kMachineAmd64, amd64, Nothing, false },
        { "x64 Windows 7, nothing beside", true, false, 0, amd64, Nothing, false },
        { "x64 Windows, a folder named Korvel64.exe", true, true, kMachineAmd64, amd64, Folder, false },
        { "x64 Windows, Korvel64.exe that is no program", true, true, kMachineAmd64, amd64, NotAProgram, false },
        { "32-bit Windows 10", false, true, kMachineI386, intel, Program, false },
        { "32-bit Windows XP", false, false, 0, intel, Program, false },
        { "ARM64 Windows 11", true, true, kMachineArm64, amd64, Program, false },
        { "the native program on x64 Windows", false, true, kMachineAmd64, amd64, Program, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveTree(folder);
        ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
        const std::string native = folder + "\\Korvel64.exe";
        if (c.beside == Program) PlantNative(folder, 3010);
        if (c.beside == Folder) {
            ASSERT_TRUE(::CreateDirectoryA(native.c_str(), nullptr));
        }
        if (c.beside == NotAProgram) WriteTextFile(native, "not a program");
        AnswerWow64(c.wow64);
        g_hasWow64Process2 = c.hasWow64Process2;
        g_nativeMachine = c.nativeMachine;
        g_nativeArch = c.nativeArch;

        DWORD code = 0xdeadbeef;
        EXPECT_EQ(c.handedOver, RunHandedOver(code));
        EXPECT_EQ(c.handedOver, Ran(folder));
        EXPECT_EQ(c.handedOver ? 3010u : 0xdeadbeef, code);
    }
}

// The native program's exit code is the run's, whatever it is; the program
// waits for it (the stand-in lingers before it exits).
TEST_F(HandOver, ExitCodePassedOn)
{
    for (const int expected : { 0, 3010, 1603 }) {
        SCOPED_TRACE(expected);
        PlantNative(folder, expected);
        DWORD code = 0xdeadbeef;
        ASSERT_TRUE(RunHandedOver(code));
        EXPECT_EQ(static_cast<DWORD>(expected), code);
    }
}

// The same arguments, exactly as given (quotes and all), behind the native
// program's quoted full path: the launch keywords, the unattended switches,
// the removal.
TEST_F(HandOver, SameArgumentsBehindTheQuotedNativeProgram)
{
    const std::string native = "\"" + folder + "\\Korvel64.exe\"";
    const struct {
        const char* given;
        std::string expected;
    } cases[] = {
        { "\"C:\\Downloads\\Vexo USB\\Korvel.exe\"", native },
        { "Korvel.exe ENGVISTA", native + " ENGVISTA" },
        { "\"C:\\Downloads\\Vexo USB\\Korvel.exe\"   FROMINSTALL", native + " FROMINSTALL" },
        { "\"C:\\Program Files\\Vexo USB Driver Setup\\Korvel.exe\" /UNINSTALL /S /LOG=\"C:\\Deploy Logs\\r.log\"",
          native + " /UNINSTALL /S /LOG=\"C:\\Deploy Logs\\r.log\"" },
        { "Korvel.exe /s /log=C:\\Deploy Logs\\k.log", native + " /s /log=C:\\Deploy Logs\\k.log" },
    };
    PlantNative(folder, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        g_commandLine = c.given;
        ::DeleteFileA((folder + "\\command_line.txt").c_str());
        DWORD code = 0xdeadbeef;
        ASSERT_TRUE(RunHandedOver(code));
        EXPECT_EQ(c.expected, ChildCommandLine());
        EXPECT_EQ(CommandLineTail(c.given), CommandLineTail(ChildCommandLine().c_str()));
    }
}

// Started by its full path from this program's folder, never searched for: a
// Korvel64.exe in the current folder is not run. The native program works in
// the current folder it was given (a relative /LOG= path is taken from it).
TEST_F(HandOver, TheNativeProgramBesideThisOneInTheGivenCurrentFolder)
{
    PlantNative(folder, 3010);
    PlantNative(elsewhere, 1);
    ASSERT_TRUE(::SetCurrentDirectoryA(elsewhere.c_str()));
    DWORD code = 0xdeadbeef;
    ASSERT_TRUE(RunHandedOver(code));
    EXPECT_EQ(3010u, code);
    EXPECT_FALSE(Ran(elsewhere));
    EXPECT_EQ(0, ::lstrcmpiA(elsewhere.c_str(), ReadTextFile(folder + "\\current_folder.txt").c_str()))
        << ReadTextFile(folder + "\\current_folder.txt");
}

// The whole start-up: the native program runs while this one holds no guard
// (so it does not turn itself away), this one shows nothing, writes no log and
// ends with the native program's code.
TEST_F(HandOver, StartUpHandsOverBeforeTheGuardAndTheLog)
{
    const std::string log = folder + "\\unattended.log";
    g_commandLine = "\"" + folder + "\\Korvel.exe\" /S /LOG=" + log;
    PlantNative(folder, 1603);
    std::vector<BoxRecord>& boxes = RecordMessageBoxes();

    App().m_nExitCode = 0;
    App().InitInstance();
    EXPECT_EQ(1603, App().ExitInstance());
    EXPECT_TRUE(Ran(folder));
    EXPECT_EQ("free", ReadTextFile(folder + "\\guard.txt"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(FileExists(log));
    ScopedHandle guard(::OpenEventA(SYNCHRONIZE, FALSE, "Global\\Vexo_USB_Automatic_Install"));
    EXPECT_FALSE(guard.Valid()) << "the program took the guard after handing over";
}

}  // namespace
