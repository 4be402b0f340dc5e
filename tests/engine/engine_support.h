#pragma once
// What the engine tests share: a clean engine state per test, recorded boxes
// and pauses, a chosen Windows version, argument vectors and INF files.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "support/seam_guard.h"

// Runs the engine entry with "osreg" as argv[0] and checks that the vector
// comes back unchanged.
int RunEngine(const std::vector<std::string>& args);

// The Windows version that GetVersionExA reports, by identity code.
void FakeWindowsCode(int code);

// Every test starts with a talking engine, an empty error text, boxes that
// are recorded (answered from `answers`) and pauses that are only counted.
class EngineTest : public testing::Test {
protected:
    EngineTest();
    SeamGuard guard;  // first: it saves the seam before the recorders go in
    std::vector<BoxRecord>& boxes;
    DWORD& slept;
    // The texts of the recorded boxes, in order.
    std::vector<std::string> Texts() const;
    void AnswerBoxes(std::vector<int> answers);
};

// The caption of the engine's error and usage boxes.
std::string EngineCaption();

// An INF written to the temporary folder for one test, deleted afterwards.
class TempInf {
public:
    TempInf(const std::string& name, const std::string& text);
    ~TempInf();
    TempInf(const TempInf&) = delete;
    TempInf& operator=(const TempInf&) = delete;
    const std::string& Path() const { return m_path; }
private:
    std::string m_path;
};

// An INF of the Ostrand class whose models name `ids` (joined by '|'), with
// models sections for 32-bit and 64-bit Windows.
std::string OstrandInf(const std::string& ids);
