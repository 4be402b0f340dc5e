// The logger check: the first logger interface is opened exclusively and asked the
// probe control code. Wine has no logger, so the device tree and the device come
// through the seam (support/fake_logger.h).
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "platform/platform.h"
#include "platform/platform_answers.h"
#include "support/fake_logger.h"
#include "support/seam_guard.h"
#include "support/system_paths.h"
#include "support/setup_table_guard.h"

namespace {

// Runs the logger check against a fake device tree and device, and then against a loader that
// records and refuses. The tests of the first fixture script the device, ask a PlatformAnswers and
// read back what was opened, sent and released. The second fixture leaves the binding of
// setupapi.dll to the code under test and watches the loads, lookups and frees. A connected logger
// stays open inside the PlatformAnswers until CloseLoggerHandle, so this helper asks Windows
// whether a recorded handle is still valid; the call fails for a closed one.
bool IsOpen(HANDLE h)
{
    DWORD flags = 0;
    return ::GetHandleInformation(h, &flags) != FALSE;
}

// The members are made in the order written, so both guards exist before the fake is installed and
// go only after the test is over. m_calls is a reference into the fake: assigning a new
// FakeLoggerCalls to it empties the record that the fake goes on writing to.
class LoggerCheck : public ::testing::Test {
protected:
    void SetUp() override { m_logger.Plug(true); }
    SeamGuard m_guard;
    SetupTableGuard m_table;
    FakeLogger& m_logger = InstallFakeLogger();
    FakeLoggerCalls& m_calls = m_logger.calls;
    std::vector<BoxRecord>& m_boxes = RecordMessageBoxes();
};

TEST_F(LoggerCheck, AnsweringLoggerIsOpenedExclusivelyAndHeld)
{
    PlatformAnswers answers;
    ASSERT_TRUE(answers.IsLoggerConnected());

    EXPECT_TRUE(IsEqualGUID(kLoggerInterface, m_calls.listGuid));
    EXPECT_EQ(static_cast<DWORD>(DIGCF_PRESENT | DIGCF_DEVICEINTERFACE), m_calls.listFlags);
    ASSERT_EQ(1u, m_calls.opened.size());
    EXPECT_EQ(FakeLoggerPath(0), m_calls.opened[0]);
    EXPECT_EQ(static_cast<DWORD>(GENERIC_READ | GENERIC_WRITE), m_calls.access);
    EXPECT_EQ(0u, m_calls.share);
    EXPECT_EQ(static_cast<DWORD>(OPEN_EXISTING), m_calls.disposition);
    EXPECT_EQ(1, m_calls.controls);
    EXPECT_EQ(0x220000u, m_calls.code);
    EXPECT_EQ(256u, m_calls.inSize);
    EXPECT_EQ(256u, m_calls.outSize);
    EXPECT_EQ(m_calls.listsMade, m_calls.listsDestroyed);
    EXPECT_TRUE(m_boxes.empty());

    // Held: the next question is answered without touching the device tree or the device.
    const FakeLoggerCalls before = m_calls;
    EXPECT_TRUE(answers.IsLoggerConnected());
    // The copy keeps the old counts while m_calls goes on counting, so equal numbers mean that
    // nothing new was called.
    EXPECT_EQ(before.listsMade, m_calls.listsMade);
    EXPECT_EQ(before.opened.size(), m_calls.opened.size());
    EXPECT_EQ(before.controls, m_calls.controls);
    EXPECT_TRUE(IsOpen(m_calls.handles[0]));

    answers.CloseLoggerHandle();
    EXPECT_FALSE(IsOpen(m_calls.handles[0]));
    // A second close finds nothing held, and the probe after it must still work.
    answers.CloseLoggerHandle();

    // Closed: the next question probes again.
    EXPECT_TRUE(answers.IsLoggerConnected());
    // The record was not emptied in between, so this is one open from each of the two probes.
    EXPECT_EQ(2u, m_calls.opened.size());
    answers.CloseLoggerHandle();
}

TEST_F(LoggerCheck, OnlyTheFirstInterfaceThatEnumeratesIsTried)
{
    struct Case {
        const char* what;
        FakeLoggerDevice device;
        bool connected;
        int opens;
        DWORD openedIndex;
    };
    // The inner list has one entry for each interface index, 0 for one that enumerates and
    // otherwise its error; then come the error of the open and whether the control code is
    // accepted. With ERROR_INVALID_DATA, 0, 0 the check passes over index 0, opens index 1 and
    // never tries index 2. Once an interface has enumerated, its failure is final: a second logger
    // is not tried when the first refuses.
    const Case cases[] = {
        { "no logger", { {}, 0, true }, false, 0, 0 },
        { "two loggers", { { 0, 0 }, 0, true }, true, 1, 0 },
        { "a failing index is skipped", { { ERROR_INVALID_DATA, 0, 0 }, 0, true }, true, 1, 1 },
        { "only failing indexes", { { ERROR_INVALID_DATA, ERROR_INVALID_DATA }, 0, true }, false, 0, 0 },
        { "first refuses to open", { { 0, 0 }, ERROR_ACCESS_DENIED, true }, false, 1, 0 },
        { "first refuses the control code", { { 0, 0 }, 0, false }, false, 1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_calls = FakeLoggerCalls();
        m_logger.device = c.device;
        PlatformAnswers answers;
        EXPECT_EQ(c.connected, answers.IsLoggerConnected());
        ASSERT_EQ(static_cast<size_t>(c.opens), m_calls.opened.size());
        // Without an open there is no first path to compare, and openedIndex means nothing.
        if (c.opens) {
            EXPECT_EQ(FakeLoggerPath(c.openedIndex), m_calls.opened[0]);
        }
        EXPECT_EQ(m_calls.listsMade, m_calls.listsDestroyed);
        EXPECT_TRUE(m_boxes.empty());
    }
}

TEST_F(LoggerCheck, DeviceThatRefusesTheControlCodeIsClosed)
{
    m_logger.device.controlOk = false;
    PlatformAnswers answers;
    EXPECT_FALSE(answers.IsLoggerConnected());
    ASSERT_EQ(1u, m_calls.handles.size());
    // The open itself succeeded, so the check has a handle to give back before it answers no; the
    // caller never learns of it.
    EXPECT_FALSE(IsOpen(m_calls.handles[0]));
    // Nothing is held, so the next question probes again.
    EXPECT_FALSE(answers.IsLoggerConnected());
    EXPECT_EQ(2u, m_calls.opened.size());
}

TEST_F(LoggerCheck, BusyDeviceShowsTheBoxAndCountsAsNotConnected)
{
    // ERROR_NOACCESS is the one open error here that brings up the box; ERROR_ACCESS_DENIED in the
    // cases above stays silent.
    m_logger.device = { { 0, 0 }, ERROR_NOACCESS, true };
    PlatformAnswers answers;
    EXPECT_FALSE(answers.IsLoggerConnected());
    ASSERT_EQ(1u, m_boxes.size());
    EXPECT_EQ("ANOTHER PROGRAM UTILIZES USB", m_boxes[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), m_boxes[0].type);
    EXPECT_EQ(1u, m_calls.opened.size());
    // The open failed, so there was no device to send the control code to.
    EXPECT_EQ(0, m_calls.controls);
}

// The same probe without a box, for a run that nobody watches: each answer
// of the device, and the held handle of a connected logger.
TEST_F(LoggerCheck, QuietProbeTellsTheThreeAnswersApartWithoutABox)
{
    struct Case {
        const char* name;
        FakeLoggerDevice device;
        LoggerPresence presence;
        // Counted after the probe, while the PlatformAnswers still lives: 1 for the logger it
        // holds, 0 where a refused device had to be closed again.
        size_t handlesOpen;
    };
    const Case cases[] = {
        { "connected", { { 0 }, 0, true }, LoggerPresence::Connected, 1 },
        { "held by another program", { { 0 }, ERROR_NOACCESS, true }, LoggerPresence::HeldElsewhere, 0 },
        { "refused otherwise", { { 0 }, ERROR_ACCESS_DENIED, true }, LoggerPresence::Absent, 0 },
        { "refuses the control code", { { 0 }, 0, false }, LoggerPresence::Absent, 0 },
        { "no interface", { {}, 0, true }, LoggerPresence::Absent, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_logger.device = c.device;
        m_calls = FakeLoggerCalls();
        PlatformAnswers answers;
        EXPECT_EQ(c.presence, answers.ProbeLogger());
        size_t open = 0;
        for (HANDLE h : m_calls.handles) open += IsOpen(h);
        EXPECT_EQ(c.handlesOpen, open);
    }
    // The text after the expectation is only evaluated when it fails, so m_boxes[0] is not read
    // from an empty list.
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0].text;
}

// Asks through the free functions and the real setupapi.dll, with nothing scripted but the message
// boxes.
TEST(LoggerCheckOnWine, NoLoggerIsPluggedIn)
{
    SeamGuard guard;
    auto& boxes = RecordMessageBoxes();
    EXPECT_FALSE(IsLoggerConnected());
    CloseLoggerHandle();
    EXPECT_TRUE(boxes.empty());
}

// --- the check's binding of setupapi.dll, through a recording loader ---

std::vector<std::string> g_loads;
std::vector<HMODULE> g_frees;
std::string g_refuseLibrary;
std::string g_refuseEntry;

// Names are kept in lower case because Windows paths ignore case. The refusal compares the whole
// path in the system folder, so the same file name asked for elsewhere would be passed on and show
// up in g_loads.
HMODULE WINAPI RecordingLoad(LPCSTR name, HANDLE file, DWORD flags)
{
    g_loads.push_back(Lower(name));
    EXPECT_EQ(static_cast<DWORD>(LOAD_WITH_ALTERED_SEARCH_PATH), flags);
    if (!g_refuseLibrary.empty() && Lower(name) == Lower(SystemFolder() + "\\" + g_refuseLibrary)) {
        ::SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return RealWin().LoadLibraryExA(name, file, flags);
}

BOOL WINAPI RecordingFree(HMODULE module)
{
    g_frees.push_back(module);
    return RealWin().FreeLibrary(module);
}

FARPROC WINAPI RefusingLookup(HMODULE module, LPCSTR name)
{
    // GetProcAddress also takes an ordinal in place of a name, with the upper part zero. That has
    // to be ruled out first, since comparing an ordinal as a string would read from a bad address.
    if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0 && g_refuseEntry == name) {
        ::SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return RealWin().GetProcAddress(module, name);
}

class LoggerCheckBinding : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reference count outlives a single test, and one left over would upset the loads and
        // frees counted here. A fatal failure in SetUp also keeps the test body from running.
        ASSERT_EQ(0, SetupLibraryReferences(SetupApiDll)) << "no binding left over by an earlier test";
        g_loads.clear();
        g_frees.clear();
        g_refuseLibrary.clear();
        g_refuseEntry.clear();
        // Comes before the three loader entries below, so that these stand whatever the
        // installation sets.
        m_calls = &InstallFakeLogger().calls;
        g_Win.LoadLibraryExA = RecordingLoad;
        g_Win.FreeLibrary = RecordingFree;
        g_Win.GetProcAddress = RefusingLookup;
    }
    SeamGuard m_guard;
    // Only the device opens go to the fake; the table is filled by the binding under test.
    FakeLoggerCalls* m_calls = nullptr;
    std::vector<BoxRecord>& m_boxes = RecordMessageBoxes();
};

TEST_F(LoggerCheckBinding, BindsSetupApiAloneFromTheSystemFolderForOneCheck)
{
    PlatformAnswers answers;
    EXPECT_FALSE(answers.IsLoggerConnected()) << "Wine has no logger";
    EXPECT_EQ(std::vector<std::string>{ Lower(SystemFolder() + "\\setupapi.dll") }, g_loads) << "newdev.dll is not needed";
    EXPECT_EQ(1u, g_frees.size()) << "released after the check";
    EXPECT_EQ(0, SetupLibraryReferences(SetupApiDll));
    EXPECT_EQ(nullptr, g_hSetupApiLib);
    EXPECT_TRUE(m_boxes.empty());

    // An entry the check does not use may be missing.
    g_refuseEntry = "SetupCopyOEMInfA";
    // The same object can be asked again because a negative answer is not kept; this check binds
    // the library anew, now with that entry refused.
    EXPECT_FALSE(answers.IsLoggerConnected());
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(LoggerCheckBinding, AFailedBindingIsToldAndCountsAsNoLogger)
{
    struct Case {
        const char* library;  // refused by the loader
        const char* entry;    // missing from setupapi.dll
        const char* text;     // the box's text, before the system's reason
    };
    // Each row refuses either the library or one of the four entries that the check needs, and the
    // box has to name the one at fault.
    const Case cases[] = {
        { "setupapi.dll", "", "Cannot load setupapi.dll from the system folder: " },
        { "", "SetupDiGetClassDevsA", "Cannot find SetupDiGetClassDevsA in setupapi.dll: " },
        { "", "SetupDiEnumDeviceInterfaces", "Cannot find SetupDiEnumDeviceInterfaces in setupapi.dll: " },
        { "", "SetupDiGetDeviceInterfaceDetailA", "Cannot find SetupDiGetDeviceInterfaceDetailA in setupapi.dll: " },
        { "", "SetupDiDestroyDeviceInfoList", "Cannot find SetupDiDestroyDeviceInfoList in setupapi.dll: " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        g_loads.clear();
        g_frees.clear();
        m_boxes.clear();
        g_refuseLibrary = c.library;
        g_refuseEntry = c.entry;
        PlatformAnswers answers;
        EXPECT_FALSE(answers.IsLoggerConnected());
        ASSERT_EQ(1u, m_boxes.size());
        const std::string& text = m_boxes[0].text;
        // Only the beginning is compared, because the reason that follows is worded by the system.
        EXPECT_EQ(c.text, text.substr(0, std::strlen(c.text)));
        // A line break at exactly this length would mean an empty reason, so it has to come later.
        EXPECT_GT(text.find('\n'), std::strlen(c.text)) << "the system's reason follows: " << text;
        EXPECT_NE(std::string::npos, text.find("as if none were")) << text;
        EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), m_boxes[0].type);
        // A refused library was never loaded, so there is nothing to free; with a missing entry
        // the library had been loaded and is freed once.
        EXPECT_EQ(c.library[0] ? 0u : 1u, g_frees.size()) << "whatever was loaded is released";
        EXPECT_EQ(0, SetupLibraryReferences(SetupApiDll));
        EXPECT_EQ(nullptr, g_hSetupApiLib);
        EXPECT_TRUE(m_calls->opened.empty()) << "no device is opened";
    }
}

}  // namespace
