/*
 * Starts another program, drives it through its dialogs as a user would, and has a second thread
 * read that process's private memory meanwhile. A measuring function attaches a MemoryWatch right
 * after the start, waits for a dialog, clicks on to the next, and turns the peaks into
 * MemoryFigures before the closing click, while the process still holds its memory. The counters
 * are shared with the sampling thread without a lock, so they are read only once Stop() has joined
 * it. A step that fails ends the measurement with a reason instead of figures.
 */
#include "bench/launch_memory.h"
#include <psapi.h>
#include <algorithm>
#include "bench/bench_stats.h"
#include "tools/uidriver/uidriver.h"

namespace bench {

namespace {
// The pause after each reading.
const DWORD kPauseMs = 10;
} // namespace

MemoryWatch::MemoryWatch(DWORD pid)
    : m_process(::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid)),
      m_stop(::CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
    // Started here rather than in the initializer list because the counters are declared after
    // m_thread: their zeroing would otherwise come after the thread had begun writing them.
    if (m_process.Valid()) m_thread.Reset(::CreateThread(nullptr, 0, Loop, this, 0, nullptr));
}

void MemoryWatch::Stop()
{
    if (!m_thread.Valid()) return;
    ::SetEvent(m_stop.Get());
    ::WaitForSingleObject(m_thread.Get(), INFINITE);
    m_thread.Reset();
}

DWORD WINAPI MemoryWatch::Loop(void* self)
{
    MemoryWatch* watch = static_cast<MemoryWatch*>(self);
    // Samples before the first wait, so even a watch stopped at once has one reading. The wait is
    // both the pause and the stop signal; the manual-reset event stays set, so a stop during a
    // reading is seen right after it.
    do watch->Sample();
    while (::WaitForSingleObject(watch->m_stop.Get(), kPauseMs) == WAIT_TIMEOUT);
    return 0;
}

void MemoryWatch::Sample()
{
    const double start = Now();
    if (m_samples == 0) m_firstStart = start;
    // With m_firstStart this gives the average interval: three readings starting at 0, 30 and 64
    // ms give 64 / 2 = 32 ms.
    m_lastStart = start;
    m_peakCommitted = std::max(m_peakCommitted, CommittedPrivate());
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    if (::GetProcessMemoryInfo(m_process.Get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                               sizeof counters)) {
        // PrivateUsage would be Windows' figure; Wine leaves it 0 (see the header).
        m_peakResident = std::max({ m_peakResident, counters.PagefileUsage, counters.PeakPagefileUsage,
                                    counters.PrivateUsage });
    }
    m_sampleMs += Now() - start;
    ++m_samples;
}

SIZE_T MemoryWatch::CommittedPrivate() const
{
    SIZE_T committed = 0;
    MEMORY_BASIC_INFORMATION region;
    const char* at = nullptr;
    // Walks the address space region by region from address 0; the query fails beyond the last
    // readable address, which ends the loop.
    while (::VirtualQueryEx(m_process.Get(), at, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) committed += region.RegionSize;
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        // A region ending at the very top of the address space could wrap the pointer round to 0
        // and restart the walk for ever.
        if (next <= at) break;
        at = next;
    }
    return committed;
}

namespace {

const int kInstallTypeText = 1010;
const int kStart = 1002;
const int kStatus = 1005;
const int kFinishXpPage1 = 1082;
const int kFinishVistaText = 1092;
// Compared with the whole status text, so it must match letter for letter.
const char kSucceeded[] = "Installation completed succesfully.";
const DWORD kStepTimeoutMs = 60000;

// The program's dialog that holds control `id`.
bool WaitForPanel(DWORD pid, int id, uid::Window& panel)
{
    // Each try looks up the newest dialog afresh, so `panel` is meaningful only when this returns
    // true. A message box in front keeps it waiting until the timeout.
    return uid::WaitUntil([&] {
        uid::Control control;
        return uid::NewestDialog(uid::TopWindows(pid), panel) && !uid::IsMessageBox(panel.hwnd) &&
               uid::FindControl(panel.hwnd, id, control);
    }, kStepTimeoutMs);
}

MemoryFigures Failed(const std::string& why)
{
    MemoryFigures figures;
    figures.failure = why;
    return figures;
}

MemoryFigures Figures(MemoryWatch& watch)
{
    // Joins the sampling thread first; the peaks below are final only after that.
    watch.Stop();
    MemoryFigures figures;
    figures.ok = true;
    figures.peakResidentMb = watch.PeakResident() / 1048576.0;
    figures.peakCommittedMb = watch.PeakCommitted() / 1048576.0;
    figures.samples = watch.Samples();
    figures.sampleMs = watch.SampleMs();
    figures.intervalMs = watch.IntervalMs();
    return figures;
}

} // namespace

MemoryFigures MeasureInstallationRun(const std::string& folder, const std::string& exeName)
{
    // Declared before the watch, so on every early return the watch is destroyed, and its thread
    // joined, before this object goes.
    uid::Program korvel;
    if (!korvel.Start(folder + "\\" + exeName, "", folder)) return Failed(exeName + " did not start");
    const DWORD pid = korvel.Pid();
    MemoryWatch watch(pid);
    if (!watch.Valid()) return Failed("the process could not be watched");

    uid::Window first, main, finish;
    if (!WaitForPanel(pid, kInstallTypeText, first)) return Failed("no install type panel");
    if (!uid::Click(first.hwnd, IDOK)) return Failed("install type panel: OK not clickable");
    if (!WaitForPanel(pid, kStart, main)) return Failed("no main panel");
    if (!uid::Click(main.hwnd, kStart)) return Failed("START not clickable");
    uid::Window box;
    bool sawBox = false;
    const bool over = uid::WaitUntil([&] {
        // The assignment is intended: a message box also ends the wait, and sawBox tells that
        // ending from a finished run.
        if (uid::NewestDialog(uid::TopWindows(pid), box) && uid::IsMessageBox(box.hwnd)) return sawBox = true;
        uid::Control start;
        return uid::FindControl(main.hwnd, kStart, start) && start.text == "Continue" && start.enabled;
    }, kStepTimeoutMs);
    if (sawBox) return Failed("message box: " + uid::MessageBoxText(box.hwnd));
    if (!over) return Failed("the run did not end");
    const std::string status = uid::ControlText(main.hwnd, kStatus);
    if (status != kSucceeded) return Failed("run ended with \"" + status + "\"");

    // The same button carries the run on to the finishing panel, its text now "Continue".
    if (!uid::Click(main.hwnd, kStart)) return Failed("Continue not clickable");
    if (!uid::WaitUntil([&] {
            uid::Control control;
            return uid::NewestDialog(uid::TopWindows(pid), finish) &&
                   (uid::FindControl(finish.hwnd, kFinishXpPage1, control) ||
                    uid::FindControl(finish.hwnd, kFinishVistaText, control));
        }, kStepTimeoutMs))
        return Failed("no finishing panel");
    // Its pictures drawn and a whole blink cycle of its icon, then it is closed.
    ::Sleep(1000);
    // Taken before OK is clicked, since the process gives up its memory as it exits.
    MemoryFigures figures = Figures(watch);
    if (!uid::Click(finish.hwnd, IDOK)) return Failed("finishing panel: OK not clickable");
    if (!korvel.WaitExit(10000)) return Failed("the program did not end");
    return figures;
}

MemoryFigures MeasureDialogProgram(const std::string& folder, const std::string& exeName)
{
    uid::Program program;
    if (!program.Start(folder + "\\" + exeName, "", folder)) return Failed(exeName + " did not start");
    MemoryWatch watch(program.Pid());
    if (!watch.Valid()) return Failed("the process could not be watched");
    uid::Window dialog;
    if (!uid::WaitForDialog(program.Pid(), kStepTimeoutMs, dialog)) return Failed("no dialog");
    ::Sleep(1000);
    MemoryFigures figures = Figures(watch);
    if (!uid::Click(dialog.hwnd, IDOK)) return Failed("OK not clickable");
    if (!program.WaitExit(10000)) return Failed("the program did not end");
    return figures;
}

} // namespace bench
