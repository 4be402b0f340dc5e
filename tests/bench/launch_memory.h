#pragma once
// Private memory of another process, watched while a test drives it.
//
// Measured under Wine 8 (32-bit prefix), with a probe committing and then
// touching 40 MB: GetProcessMemoryInfo leaves PrivateUsage at 0 and reports
// PeakPagefileUsage equal to the current PagefileUsage, which is the
// process's resident private (anonymous) memory: it grows by 40 MB only once
// the pages are touched and falls back when they are freed. Windows counts
// private bytes when they are committed; Wine's VirtualQueryEx shows that
// figure as the committed MEM_PRIVATE regions. So the peak is sampled here,
// both ways, all through the run.
#include <windows.h>
#include <string>
#include "framework/handles.h"

namespace bench {

// Readings of one process from a thread of its own, from construction to
// Stop(), with a 10 ms pause after each; keeps the highest of each figure. A
// reading walks the process's whole address space, which takes a while under
// Wine, so readings start that long plus 10 ms apart: IntervalMs() tells.
class MemoryWatch {
public:
    explicit MemoryWatch(DWORD pid);
    ~MemoryWatch() { Stop(); }
    MemoryWatch(const MemoryWatch&) = delete;
    MemoryWatch& operator=(const MemoryWatch&) = delete;
    bool Valid() const { return m_process.Valid() && m_thread.Valid(); }
    void Stop();
    // Read after Stop().
    SIZE_T PeakResident() const { return m_peakResident; }
    SIZE_T PeakCommitted() const { return m_peakCommitted; }
    int Samples() const { return m_samples; }
    double SampleMs() const { return m_samples ? m_sampleMs / m_samples : 0; }
    // From the start of one reading to the start of the next, on average.
    double IntervalMs() const { return m_samples > 1 ? (m_lastStart - m_firstStart) / (m_samples - 1) : 0; }

private:
    static DWORD WINAPI Loop(void* self);
    void Sample();
    SIZE_T CommittedPrivate() const;

    ScopedHandle m_process;
    ScopedHandle m_stop;
    ScopedHandle m_thread;
    SIZE_T m_peakResident = 0;
    SIZE_T m_peakCommitted = 0;
    int m_samples = 0;
    double m_sampleMs = 0;
    double m_firstStart = 0, m_lastStart = 0;
};

struct MemoryFigures {
    bool ok = false;
    std::string failure;
    double peakResidentMb = 0;
    double peakCommittedMb = 0;
    int samples = 0;        // readings taken
    double sampleMs = 0;    // what one reading took
    double intervalMs = 0;  // from one reading's start to the next one's
};

// A whole first installation of the real program `exeName` (Korvel.exe or
// Korvel64.exe) in `folder`, the sample package beside it, driven as a user
// would, up to the finishing panel's OK.
MemoryFigures MeasureInstallationRun(const std::string& folder, const std::string& exeName);
// The baseline program in `folder`: its dialog on screen, then closed.
MemoryFigures MeasureDialogProgram(const std::string& folder, const std::string& exeName);

} // namespace bench
