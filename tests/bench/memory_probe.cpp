// What Wine reports as a process's memory counters: this process's and a
// child's, before and after committing, touching and freeing 40 MB. The
// figures behind the choice made in launch_memory.h.
//   memory_probe.exe
#include <windows.h>
#include <psapi.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// Prints one table row for `process`: its counters in KB, then the committed private memory summed
// by walking its regions, the same way MemoryWatch does it.
void Show(const char* what, HANDLE process)
{
    PROCESS_MEMORY_COUNTERS_EX c = {};
    c.cb = sizeof c;
    ::GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&c), sizeof c);
    SIZE_T committed = 0;
    MEMORY_BASIC_INFORMATION m;
    const char* at = nullptr;
    while (::VirtualQueryEx(process, at, &m, sizeof m) == sizeof m) {
        if (m.State == MEM_COMMIT && m.Type == MEM_PRIVATE) committed += m.RegionSize;
        const char* next = static_cast<const char*>(m.BaseAddress) + m.RegionSize;
        if (next <= at) break;
        at = next;
    }
    // Whole KB, rounded down: the 40 MB block counts as 41943040 / 1024 = 40960.
    const auto kb = [](SIZE_T bytes) { return static_cast<unsigned long long>(bytes / 1024); };
    std::printf("| %-24s | %8llu | %8llu | %8llu | %8llu | %8llu | %8llu |\n", what, kb(c.WorkingSetSize),
                kb(c.PeakWorkingSetSize), kb(c.PagefileUsage), kb(c.PeakPagefileUsage), kb(c.PrivateUsage),
                kb(committed));
    std::fflush(stdout);
}
} // namespace

// Runs in two roles: without arguments it is the parent that prints the table, with any argument
// it is the child that only holds memory.
int main(int argc, char** argv)
{
    const SIZE_T size = 40u << 20;
    if (argc > 1) {  // the child: 40 MB touched, then waits to be read
        // Writing every byte makes the pages resident, which committing alone does not.
        std::memset(::VirtualAlloc(nullptr, size, MEM_COMMIT, PAGE_READWRITE), 1, size);
        ::Sleep(3000);
        return 0;
    }
    std::printf("| %-24s | %8s | %8s | %8s | %8s | %8s | %8s |\n", "KB", "WorkSet", "PeakWS", "Pagefile",
                "PeakPF", "Private", "VQ commit");
    std::printf("|--|--:|--:|--:|--:|--:|--:|\n");
    Show("start", ::GetCurrentProcess());
    char* block = static_cast<char*>(::VirtualAlloc(nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    // Shown before the first write, so the counters that move here follow commitment and those
    // that move in the next row follow use.
    Show("40 MB committed", ::GetCurrentProcess());
    std::memset(block, 1, size);
    Show("40 MB touched", ::GetCurrentProcess());
    ::VirtualFree(block, 0, MEM_RELEASE);
    Show("40 MB freed", ::GetCurrentProcess());
    std::string line = "\"" + std::string(argv[0]) + "\" child";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // The command line is passed as a writable buffer, which CreateProcess requires of this
    // argument.
    if (!::CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 1;
    ::Sleep(1500);
    // Read about 1.5 s into the child's 3 s sleep, which leaves it time to start and fill the
    // block and keeps it alive for the reading.
    Show("child, 40 MB touched", pi.hProcess);
    ::WaitForSingleObject(pi.hProcess, 10000);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return 0;
}
