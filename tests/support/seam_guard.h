#pragma once
// Restores the Windows seam after a test that replaced some of its functions.
#include <string>
#include <vector>
#include "framework/seam.h"

class SeamGuard {
public:
    SeamGuard() : m_saved(g_Win) {}
    ~SeamGuard() { g_Win = m_saved; }
    SeamGuard(const SeamGuard&) = delete;
    SeamGuard& operator=(const SeamGuard&) = delete;
private:
    WinSeam m_saved;
};

// Message boxes answered by the test instead of a person.
struct BoxRecord {
    std::string text;
    std::string caption;
    UINT type;
};
// Routes every message box to a recorder that answers with the next of `answers`
// (IDOK when they run out). Returns the list the boxes are recorded in.
std::vector<BoxRecord>& RecordMessageBoxes(std::vector<int> answers = {});
// Pauses cost nothing: the requested milliseconds are added up instead.
DWORD& RecordSleeps();
// IsWow64Process answers for this process: `wow64` true is a 32-bit program
// on 64-bit Windows, false a native program (or any program on 32-bit Windows).
// Turning file-system redirection off then succeeds and changes nothing.
void AnswerWow64(bool wow64);
// Windows on ARM for this process: the native machine named ARM64, as
// IsWow64Process2 does there, while the system information keeps naming the
// processor the program is emulated on. The kept 64-bit answer is taken from
// the real Windows first.
void AnswerArm64();
