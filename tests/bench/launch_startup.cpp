#include "bench/launch_startup.h"
#include <vector>
#include "framework/handles.h"
#include "bench/bench_stats.h"

namespace bench {

namespace {

struct Search {
    DWORD pid;
    bool found;
};

// Class and visibility only: asking for a window's text would send a message
// to the starting program and hold it up.
BOOL CALLBACK FindVisibleDialog(HWND wnd, LPARAM lp)
{
    Search* search = reinterpret_cast<Search*>(lp);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(wnd, &owner);
    if (owner != search->pid || !::IsWindowVisible(wnd)) return TRUE;
    char cls[16] = {};
    ::GetClassNameA(wnd, cls, sizeof cls);
    if (lstrcmpA(cls, "#32770") != 0) return TRUE;
    search->found = true;
    return FALSE;
}

bool DialogShown(DWORD pid)
{
    Search search = { pid, false };
    ::EnumWindows(FindVisibleDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

double TimeToFirstPanel(const std::string& exe, const std::string& dir, DWORD timeoutMs)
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
        if (DialogShown(pi.dwProcessId)) {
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
