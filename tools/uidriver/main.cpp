// uidriver.exe: the UI driver for scripts. It acts on the newest dialog of a
// program, chosen by process id or executable name (any program when neither).
//   uidriver.exe list [PID|all]
//   uidriver.exe [--pid PID | --exe NAME] [--wait MS] COMMAND [ARG]
// COMMAND: dump | text | icon | click ID | enter | escape | close |
//          answer OK|CANCEL|ABORT|RETRY|IGNORE|YES|NO|ID | shot FILE.bmp | wait
// Exit code 0 when done, 1 when there is no such dialog or the action is refused,
// 2 for a wrong command line.
#include "tools/uidriver/uidriver.h"
#include <tlhelp32.h>
#include <fcntl.h>
#include <io.h>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// A picture of one moment: programs started later are missing. If the snapshot cannot be taken,
// the map is empty.
std::map<DWORD, std::string> ProcessNames()
{
    std::map<DWORD, std::string> names;
    ScopedHandle snap(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32 entry = {};
    // Process32First fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    if (snap && ::Process32First(snap.Get(), &entry)) {
        do {
            names[entry.th32ProcessID] = entry.szExeFile;
        } while (::Process32Next(snap.Get(), &entry));
    }
    return names;
}

// Accepts both kinds of slash, so "C:\a/b.exe" gives "b.exe"; a bare name comes back unchanged.
std::string BaseName(const std::string& path)
{
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Writes to stderr, which keeps stdout free for results, and returns the exit code for main to
// pass on.
int Usage()
{
    std::fputs("usage: uidriver list [PID|all]\n"
               "       uidriver [--pid PID | --exe NAME] [--wait MS] COMMAND [ARG]\n"
               "COMMAND: dump | text | icon | click ID | enter | escape | close |\n"
               "         answer OK|CANCEL|ABORT|RETRY|IGNORE|YES|NO|ID | shot FILE.bmp | wait\n",
               stderr);
    return 2;
}

int List(const char* which)
{
    // Process id 0 stands for all programs. Base 0 lets strtoul take decimal as well as 0x
    // numbers; a word that is no number also gives 0.
    DWORD pid = (!which || lstrcmpiA(which, "all") == 0) ? 0 : std::strtoul(which, nullptr, 0);
    auto names = ProcessNames();
    for (const uid::Window& w : uid::TopWindows(pid))
        std::printf("%5lu %-16s %08lx %-12s %s \"%s\"\n", w.pid, names[w.pid].c_str(),
                    static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(w.hwnd)), w.cls.c_str(),
                    w.enabled ? "enabled " : "disabled", w.title.c_str());
    return 0;
}

// Names are matched in any letter case. Anything else is read as a decimal id, and text that is no
// number becomes 0.
int ButtonId(const std::string& word)
{
    static const struct { const char* name; int id; } kButtons[] = {
        {"OK", IDOK}, {"CANCEL", IDCANCEL}, {"ABORT", IDABORT}, {"RETRY", IDRETRY},
        {"IGNORE", IDIGNORE}, {"YES", IDYES}, {"NO", IDNO}, {"TRYAGAIN", IDTRYAGAIN},
        {"CONTINUE", IDCONTINUE},
    };
    for (const auto& b : kButtons)
        if (lstrcmpiA(word.c_str(), b.name) == 0) return b.id;
    return std::atoi(word.c_str());
}

// Expects the bare icon value without other message box flags; any other value gives "none".
const char* IconName(UINT icon)
{
    switch (icon) {
    case MB_ICONSTOP: return "stop";
    case MB_ICONQUESTION: return "question";
    case MB_ICONEXCLAMATION: return "exclamation";
    case MB_ICONINFORMATION: return "information";
    default: return "none";
    }
}

// The defaults match any program. If both fields are set, a window must satisfy both.
struct Target {
    DWORD pid = 0;
    std::string exe;
};

// The whole search is the condition given to WaitUntil, so processes and windows are read anew on
// each try and a program that starts during the wait can still be found.
bool FindDialog(const Target& target, DWORD waitMs, uid::Window& found)
{
    DWORD self = ::GetCurrentProcessId();
    return uid::WaitUntil([&] {
        // The process list is only needed to compare names, so it is skipped when no executable
        // was given.
        auto names = target.exe.empty() ? std::map<DWORD, std::string>() : ProcessNames();
        std::vector<uid::Window> mine;
        for (const uid::Window& w : uid::TopWindows(target.pid)) {
            // Keeps the driver from choosing a window of its own process.
            if (w.pid == self) continue;
            if (!target.exe.empty() && lstrcmpiA(names[w.pid].c_str(), target.exe.c_str()) != 0) continue;
            mine.push_back(w);
        }
        return uid::NewestDialog(mine, found);
    }, waitMs);
}

bool Dump(const uid::Window& dlg, const char*)
{
    std::printf("dialog %08lx of process %lu, %s, \"%s\"\n",
                static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(dlg.hwnd)), dlg.pid,
                dlg.enabled ? "enabled" : "disabled", dlg.title.c_str());
    std::fputs(uid::Describe(dlg.hwnd).c_str(), stdout);
    if (uid::IsMessageBox(dlg.hwnd)) std::printf("message box, icon %s\n", IconName(uid::MessageBoxIcon(dlg.hwnd)));
    return true;
}

bool Text(const uid::Window& dlg, const char*)
{
    std::printf("%s\n", uid::MessageBoxText(dlg.hwnd).c_str());
    return true;
}

bool Icon(const uid::Window& dlg, const char*)
{
    std::printf("%s\n", IconName(uid::MessageBoxIcon(dlg.hwnd)));
    return true;
}

// main checks takesArg before calling act, so the entries that use their argument can rely on it
// not being null. The entry with a null name ends the search loop. "wait" has nothing to do
// itself, because FindDialog has already done the waiting.
const struct Command {
    const char* name;
    bool takesArg;
    bool (*act)(const uid::Window& dlg, const char* arg);
} kCommands[] = {
    {"wait", false, [](const uid::Window&, const char*) { return true; }},
    {"dump", false, Dump},
    {"text", false, Text},
    {"icon", false, Icon},
    {"enter", false, [](const uid::Window& d, const char*) { return uid::PressEnter(d.hwnd); }},
    {"escape", false, [](const uid::Window& d, const char*) { return uid::PressEscape(d.hwnd); }},
    {"close", false, [](const uid::Window& d, const char*) { return uid::SendSysClose(d.hwnd); }},
    {"click", true, [](const uid::Window& d, const char* a) { return uid::Click(d.hwnd, std::atoi(a)); }},
    {"answer", true, [](const uid::Window& d, const char* a) { return uid::Answer(d.hwnd, ButtonId(a)); }},
    {"shot", true, [](const uid::Window& d, const char* a) { return uid::SaveScreenshot(d.hwnd, uid::WindowsPath(a)); }},
    {nullptr, false, nullptr},
};

} // namespace

int main(int argc, char** argv)
{
    // Lines end in "\n" alone: the output is read by shell scripts on the host.
    _setmode(_fileno(stdout), _O_BINARY);
    Target target;
    DWORD waitMs = 5000;
    int i = 1;
    // Options are taken in pairs of name and value until a word without a leading dash. For "--pid
    // 12 click 1", i goes from 1 to 3, so the command is "click" and its argument "1". An option
    // without a value ends the loop too, is then looked up as a command and leads to the usage
    // text.
    for (; i + 1 < argc && argv[i][0] == '-'; i += 2) {
        std::string opt = argv[i];
        if (opt == "--pid") target.pid = std::strtoul(argv[i + 1], nullptr, 0);
        else if (opt == "--exe") target.exe = BaseName(argv[i + 1]);
        else if (opt == "--wait") waitMs = std::strtoul(argv[i + 1], nullptr, 0);
        else return Usage();
    }
    if (i >= argc) return Usage();
    std::string command = argv[i];
    const char* arg = i + 1 < argc ? argv[i + 1] : nullptr;
    // Handled before the table because it needs no dialog and must not wait for one; it takes its
    // process id from its own argument, not from --pid.
    if (command == "list") return List(arg);

    const Command* cmd = kCommands;
    while (cmd->name && command != cmd->name) ++cmd;
    // Checked before the search, so a wrong command line is reported at once and not after the
    // wait.
    if (!cmd->name || (cmd->takesArg && !arg)) return Usage();
    uid::Window dlg;
    if (!FindDialog(target, waitMs, dlg)) {
        std::fprintf(stderr, "uidriver: no dialog found\n");
        return 1;
    }
    return cmd->act(dlg, arg) ? 0 : 1;
}
