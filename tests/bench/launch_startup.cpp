#include "bench/launch_startup.h"
#include "framework/handles.h"
#include "bench/bench_stats.h"

namespace bench {

namespace {

struct Search {
    DWORD pid;
    const PanelTemplate* panel;
    bool found;
};

bool HasClass(HWND wnd, const char* cls)
{
    char name[64] = {};
    ::GetClassNameA(wnd, name, sizeof name);
    return lstrcmpiA(name, cls) == 0;
}

// Class, visibility and child ids only: none of them sends the starting
// program a message that would hold it up.
BOOL CALLBACK FindPanel(HWND wnd, LPARAM lp)
{
    Search* search = reinterpret_cast<Search*>(lp);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(wnd, &owner);
    if (owner != search->pid || !::IsWindowVisible(wnd) || !HasClass(wnd, "#32770")) return TRUE;
    for (const PanelTemplate::Control& control : search->panel->controls) {
        HWND child = ::GetDlgItem(wnd, control.id);
        if (!child || !HasClass(child, control.cls)) return TRUE;
    }
    search->found = true;
    return FALSE;
}

bool PanelShown(DWORD pid, const PanelTemplate& panel)
{
    Search search = { pid, &panel, false };
    ::EnumWindows(FindPanel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

double TimeToPanel(const std::string& exe, const std::string& dir, const PanelTemplate& panel, DWORD timeoutMs)
{
    std::string line = "\"" + exe + "\"";
    std::vector<char> cmd(line.begin(), line.end());
    cmd.push_back('\0');
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    const double start = Now();
    if (!::CreateProcessA(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi))
        return -1;
    ScopedHandle process(pi.hProcess), thread(pi.hThread);
    double shown = -1;
    // Polled every 2 ms: fine enough against start-ups of hundreds of
    // milliseconds, and it leaves the machine's second core to the program.
    while (Now() - start < timeoutMs) {
        if (PanelShown(pi.dwProcessId, panel)) {
            shown = Now() - start;
            break;
        }
        if (::WaitForSingleObject(process.Get(), 2) == WAIT_OBJECT_0) break;
    }
    ::TerminateProcess(process.Get(), 0);
    ::WaitForSingleObject(process.Get(), 10000);
    return shown;
}

} // namespace bench
