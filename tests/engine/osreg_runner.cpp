/*
 * Starts the program under test as a separate process and plays the user at its message boxes.
 * RunOsreg polls until the process ends or 30 seconds pass; in each round FindBox looks for a
 * visible dialog of that process, ReadBox copies its texts and buttons, and a button click is
 * posted to it. The boxes are recorded in the order they were answered. The exit code is stored
 * only if the process ended by itself.
 */
#include "osreg_runner.h"
#include <windows.h>
#include <set>
#include "support/wine_app_version.h"

namespace {
std::string OsregPath()
{
    std::string path = KV_OSREG_EXE;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

std::string Quoted(const std::string& arg)
{
    // Nothing is escaped, so an argument must not contain a quote or end in a backslash, which
    // would change how the command line is split.
    return "\"" + arg + "\"";
}

struct Search {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindBox(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    char name[32] = {};
    ::GetClassNameA(window, name, sizeof name);
    if (pid == search->pid && ::IsWindowVisible(window) && std::string(name) == "#32770") {
        search->found = window;
        // Returning FALSE ends the enumeration, so each round handles one box at most.
        return FALSE;
    }
    return TRUE;
}

std::string Text(HWND window)
{
    std::vector<char> text(16384, 0);
    ::GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    return text.data();
}

OsregBox ReadBox(HWND box)
{
    OsregBox read;
    read.caption = Text(box);
    // Windows gives the text control the id 0xFFFF, Wine 100.
    HWND text = ::GetDlgItem(box, 0xFFFF);
    if (!text) text = ::GetDlgItem(box, 100);
    if (text) read.text = Text(text);
    for (int id : { IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO })
        if (HWND button = ::GetDlgItem(box, id))
            if (::IsWindowVisible(button)) read.buttons.push_back(id);
    return read;
}
}

OsregRun RunOsreg(const std::string& winver, const std::vector<std::string>& args, std::vector<int> answers)
{
    const WineAppVersion version(OsregPath(), winver);
    std::string command = Quoted(OsregPath());
    for (const std::string& arg : args) command += " " + Quoted(arg);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    OsregRun run;
    if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return run;
    std::set<HWND> answered;
    const DWORD deadline = ::GetTickCount() + 30000;
    while (::WaitForSingleObject(process.hProcess, 20) == WAIT_TIMEOUT && ::GetTickCount() < deadline) {
        Search search = { process.dwProcessId, nullptr };
        ::EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
        // An answered box can stay on screen for several rounds before it closes. Without this set
        // it would be recorded again and would use up the next answer.
        if (!search.found || answered.count(search.found)) continue;
        OsregBox box = ReadBox(search.found);
        if (box.buttons.empty()) continue;  // not drawn yet
        // The first button found is the default, in the order of the id list in ReadBox: OK before
        // Cancel, Yes before No.
        int answer = box.buttons.front();
        if (!answers.empty()) {
            answer = answers.front();
            answers.erase(answers.begin());
        }
        run.boxes.push_back(box);
        answered.insert(search.found);
        ::PostMessageA(search.found, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(search.found, answer)));
    }
    DWORD code = 0;
    // A process still running at the deadline is ended here, and run.status keeps its initial
    // value, so a hang cannot pass for an exit code.
    if (::GetExitCodeProcess(process.hProcess, &code) && code != STILL_ACTIVE) {
        run.status = static_cast<int>(code);
    } else {
        ::TerminateProcess(process.hProcess, 99);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return run;
}
