#pragma once
// The unattended installation of the real Korvel.exe ("/S"), in the prefix of
// the installation-run scenarios. This program starts Korvel.exe itself and
// reads its exit code whole (GetExitCodeProcess): Wine's own report of an exit
// code keeps only its low 8 bits. While Korvel.exe runs, the UI driver looks
// for any window of it; an unattended run must show none.
#include <cstdio>
#include <string>
#include <vector>
#include "e2e/test_install_repeat.h"

namespace e2erun {

// Where the scenarios keep their logs: a folder with blanks in its name.
inline constexpr char kLogFolder[] = "C:\\Korvel Deploy Logs";

// The lines of a text, split at its line ends (CR LF or LF); a closing line
// end does not start another line.
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

inline bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The index of the first line at or after `from` that starts with prefix; lines.size() when none.
inline size_t FindLine(const std::vector<std::string>& lines, const std::string& prefix, size_t from = 0)
{
    for (size_t i = from; i < lines.size(); ++i)
        if (StartsWith(lines[i], prefix)) return i;
    return lines.size();
}

inline bool HasLine(const std::vector<std::string>& lines, const std::string& prefix)
{
    return FindLine(lines, prefix) < lines.size();
}

// What the pane showed during the run, taken from the log of one unattended
// installation: the lines after the run's header up to its closing note,
// without the engine's own block (its header, command line and status, with
// the empty line it opens with and the one it closes with).
inline std::vector<std::string> PaneLinesOfLog(const std::vector<std::string>& log)
{
    const size_t from = FindLine(log, "Windows Directory: ");
    if (from == log.size()) return {};
    const size_t to = FindLine(log, "Korvel: ", from);
    std::vector<std::string> pane(log.begin() + static_cast<long>(from) + 1, log.begin() + static_cast<long>(to));
    for (size_t at = FindLine(pane, "----------- Driver Install"); at < pane.size();
         at = FindLine(pane, "----------- Driver Install")) {
        const size_t end = FindLine(pane, "------------------------", at + 1);
        if (at == 0 || end + 1 >= pane.size() || !pane[at - 1].empty() || !pane[end + 1].empty()) break;
        pane.erase(pane.begin() + static_cast<long>(at) - 1, pane.begin() + static_cast<long>(end) + 2);
    }
    return pane;
}

class SilentInstall : public RepeatedRuns {
protected:
    void SetUp() override
    {
        RepeatedRuns::SetUp();
        RemoveTree(kLogFolder);
        ASSERT_TRUE(::CreateDirectoryA(kLogFolder, nullptr));
    }
    void TearDown() override
    {
        RepeatedRuns::TearDown();
        RemoveTree(kLogFolder);
    }

    static std::string LogPath(const char* name = "silent run.log")
    {
        return std::string(kLogFolder) + "\\" + name;
    }
    // The switches of a run that logs into LogPath(): the path unquoted, blanks and all.
    static std::string Switches(const char* name = "silent run.log")
    {
        return "/S /LOG=" + LogPath(name);
    }

    void StartSilent(uid::Program& program, const std::string& switches)
    {
        ASSERT_TRUE(program.Start(std::string(kProgramFolder) + "\\Korvel.exe", switches, kProgramFolder));
    }
    // Until the program ends, watching for any window of it; its exit code,
    // or 0xFFFFFFFF when it did not end in time.
    DWORD WaitSilentEnd(uid::Program& program, DWORD timeoutMs = 90000)
    {
        DWORD code = 0xFFFFFFFF;
        timeoutMs = uid::ScaledTimeout(timeoutMs);
        const DWORD start = ::GetTickCount();
        while (!program.WaitExit(20, &code)) {
            for (const uid::Window& w : uid::TopWindows(program.Pid()))
                windowsSeen.push_back(w.cls + " \"" + w.title + "\"");
            if (::GetTickCount() - start > timeoutMs) {
                program.Kill();
                return 0xFFFFFFFF;
            }
        }
        return code;
    }
    // For a while, or until the program ends: any window it shows is noted.
    void WatchWindows(uid::Program& program, DWORD ms)
    {
        const DWORD start = ::GetTickCount();
        while (::GetTickCount() - start < ms && !program.WaitExit(20)) {
            for (const uid::Window& w : uid::TopWindows(program.Pid()))
                windowsSeen.push_back(w.cls + " \"" + w.title + "\"");
        }
    }
    DWORD RunSilent(const std::string& switches)
    {
        StartSilent(korvel, switches);
        if (HasFatalFailure()) return 0xFFFFFFFF;
        startedAt = ::GetTickCount();
        const DWORD code = WaitSilentEnd(korvel);
        runMs = ::GetTickCount() - startedAt;
        return code;
    }
    std::vector<std::string> LogLines(const std::string& path = LogPath()) const
    {
        return Lines(ReadTextFile(path));
    }
    // The run's header and closing note in a log.
    void ExpectHeaderAndExit(const std::vector<std::string>& log, DWORD code)
    {
        EXPECT_TRUE(HasLine(log, "Korvel: unattended installation, started ")) << ReadTextFile(LogPath());
        EXPECT_TRUE(HasLine(log, "Korvel: program: Korvel.exe, version 1.0.0.1"));
        EXPECT_TRUE(HasLine(log, std::string("Korvel: Windows: ") + WindowsName() + (is64 ? ", 64-bit" : ", 32-bit")));
        EXPECT_TRUE(HasLine(log, "Korvel: exit code " + std::to_string(code) + ": "));
    }
    std::string WindowsName() const
    {
        const struct {
            const char* winver;
            const char* name;
        } names[] = { { "winxp", "Windows XP" }, { "vista", "Windows VISTA" }, { "win7", "Windows 7" },
                      { "win8", "Windows 8" },   { "win81", "Windows 8.1" },  { "win10", "Windows 10" },
                      { "win11", "Windows 11" } };
        for (const auto& n : names)
            if (winver == n.winver) return n.name;
        return "no name for " + winver;
    }
    // The pane text of a removal by name followed by the numbered copies.
    static std::string Removal(const std::vector<std::string>& files, const std::string& copies)
    {
        std::string text;
        for (const std::string& file : files) text += Deleted(file);
        return text + copies;
    }

    std::vector<std::string> windowsSeen;
};

} // namespace e2erun
