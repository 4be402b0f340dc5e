// The 32-bit Korvel.exe on 64-bit Windows, unzipped with the release's native
// Korvel64.exe beside it: the unattended installation and the removal are the
// native program's, with one log and the native program's exit code; without
// Korvel64.exe the 32-bit program runs them itself. Only the 32-bit build
// shows this (the native program never hands over), in a 64-bit prefix.
#include <windows.h>
#include <tlhelp32.h>
#include "e2e/test_silent_install.h"

#ifndef KV_KORVEL64
#error "KV_KORVEL64 must name the native Korvel64.exe"
#endif

using namespace e2erun;

namespace {

// The processes started by `parent`.
std::vector<DWORD> ChildrenOf(DWORD parent)
{
    std::vector<DWORD> children;
    ScopedHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return children;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32First(snapshot.Get(), &entry); more; more = ::Process32Next(snapshot.Get(), &entry))
        if (entry.th32ParentProcessID == parent && entry.th32ProcessID != parent) children.push_back(entry.th32ProcessID);
    return children;
}

// Ends every Korvel64.exe left running by a run that went wrong.
void EndNativePrograms()
{
    ScopedHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32First(snapshot.Get(), &entry); more; more = ::Process32Next(snapshot.Get(), &entry)) {
        if (::lstrcmpiA(entry.szExeFile, "Korvel64.exe") != 0) continue;
        ScopedHandle process(::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID));
        if (process && ::TerminateProcess(process.Get(), 1)) ::WaitForSingleObject(process.Get(), 5000);
    }
}

size_t CountLines(const std::vector<std::string>& lines, const std::string& prefix)
{
    size_t count = 0;
    for (const std::string& line : lines) count += StartsWith(line, prefix) ? 1 : 0;
    return count;
}

class HandOverRun : public SilentInstall {
protected:
    void TearDown() override
    {
        EndNativePrograms();
        SilentInstall::TearDown();
    }

    void PlantNativeProgram()
    {
        ASSERT_TRUE(::CopyFileA(uid::WindowsPath(KV_KORVEL64).c_str(), native.c_str(), FALSE)) << KV_KORVEL64;
    }
    // Korvel.exe with these switches, to its end; its exit code. Windows of
    // the program it started are watched for too.
    DWORD Run(const std::string& switches)
    {
        StartSilent(korvel, switches);
        if (HasFatalFailure()) return 0xFFFFFFFF;
        DWORD code = 0xFFFFFFFF;
        const DWORD start = ::GetTickCount();
        while (!korvel.WaitExit(20, &code)) {
            std::vector<DWORD> pids = ChildrenOf(korvel.Pid());
            pids.push_back(korvel.Pid());
            for (const DWORD pid : pids)
                for (const uid::Window& w : uid::TopWindows(pid)) windowsSeen.push_back(w.cls + " \"" + w.title + "\"");
            if (::GetTickCount() - start > uid::ScaledTimeout(120000)) {
                korvel.Kill();
                return 0xFFFFFFFF;
            }
        }
        return code;
    }
    // One run in the log, by this program, ending in this code.
    void ExpectOneRunBy(const std::vector<std::string>& log, const char* title, const std::string& program, DWORD code)
    {
        EXPECT_EQ(1u, CountLines(log, std::string("Korvel: ") + title + ", started ")) << ReadTextFile(LogPath());
        EXPECT_TRUE(HasLine(log, "Korvel: program: " + program + ", version 1.0.0.1"));
        EXPECT_EQ(1u, CountLines(log, "Korvel: exit code "));
        EXPECT_TRUE(StartsWith(log.empty() ? "" : log.back(), "Korvel: exit code " + std::to_string(code) + ": "))
            << (log.empty() ? "no log" : log.back());
    }

    const std::string native = std::string(kProgramFolder) + "\\Korvel64.exe";
    // Wine chooses the Windows version by the program's file name.
    WineAppVersion nativeVersion{ "Korvel64.exe", winver };
};

// The installation, a failure's code, then the removal from the package's
// folder: each the native program's run, with the native program's code.
TEST_F(HandOverRun, TheNativeProgramBesideRunsTheInstallationAndTheRemoval)
{
    ASSERT_TRUE(nativeVersion.Set());
    PlantNativeProgram();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PlantDevice(kLoggerId));

    EXPECT_EQ(0u, Run(Switches()));
    EXPECT_TRUE(windowsSeen.empty()) << windowsSeen.front();
    ExpectInstalledDriver();
    std::vector<std::string> log = LogLines();
    ExpectOneRunBy(log, "unattended installation", "Korvel64.exe", 0);
    EXPECT_TRUE(HasLine(log, "Korvel: command line: \"" + native + "\" " + Switches()));
    // The native program registered itself: the entry's commands are its own.
    EXPECT_EQ("\"" + KeptFolderPath() + "\\Korvel64.exe\" /UNINSTALL", UninstallEntryValue("UninstallString"));

    // A package without its install INF: the native program's 1603.
    const std::string inf = InstallInf();
    const std::string content = ReadTextFile(inf);
    ASSERT_TRUE(::DeleteFileA(inf.c_str()));
    EXPECT_EQ(1603u, Run(Switches("failed.log")));
    ExpectOneRunBy(LogLines(LogPath("failed.log")), "unattended installation", "Korvel64.exe", 1603);
    WriteTextFile(inf, content);

    // The removal a deployment tool starts from its share.
    EXPECT_EQ(0u, Run("/UNINSTALL /S /LOG=" + LogPath("removal.log")));
    EXPECT_TRUE(windowsSeen.empty()) << windowsSeen.front();
    ExpectOneRunBy(LogLines(LogPath("removal.log")), "unattended removal", "Korvel64.exe", 0);
    EXPECT_EQ(0, CountDevicesWithHardwareId(kLoggerId));
    EXPECT_EQ("no entry", UninstallEntryValue("DisplayName"));
}

// Without Korvel64.exe beside it the 32-bit program installs by itself, as
// it always has.
TEST_F(HandOverRun, WithoutTheNativeProgramTheProgramRunsItself)
{
    ASSERT_TRUE(PlantDevice(kLoggerId));
    EXPECT_EQ(0u, Run(Switches()));
    EXPECT_TRUE(windowsSeen.empty()) << windowsSeen.front();
    ExpectInstalledDriver();
    ExpectOneRunBy(LogLines(), "unattended installation", "Korvel.exe", 0);
    EXPECT_EQ("\"" + KeptFolderPath() + "\\Korvel.exe\" /UNINSTALL", UninstallEntryValue("UninstallString"));
}

}  // namespace
