// The service model's answers that no test machine gives for real (a service
// that never vanishes, one marked for deletion, refused requests), through a
// service control manager at the seam.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <climits>
#include "kdrivers/engine_run.h"
#include "support/seam_guard.h"

using ::testing::ElementsAre;

namespace {

// Puts fakes in place of the service functions in g_Win, so that a test can choose what the engine
// gets back from the service manager. The fakes take their answers from g_scm and keep their
// counts there, and SetUp resets it before each test. A test changes the answers it needs, runs
// one action, and compares status, boxes, pauses and counts. Opens and creations raise opens and
// closing a service handle raises closes, so equal totals mean that no service handle was left
// open.
const SC_HANDLE kManager = reinterpret_cast<SC_HANDLE>(0xbee0);

// What the fake service manager answers; a failure sets the given error.
struct FakeScm {
    int openSuccesses = INT_MAX;  // OpenServiceA opens this many times, then the service is gone
    DWORD openError = 0;          // nonzero: every OpenServiceA fails with it
    DWORD deleteError = 0;
    // Applies to each control code other than stop.
    DWORD interrogateError = 0;
    DWORD stopError = 0;
    // A state other than SERVICE_STOPPED models a stop request that is accepted but does not end
    // the service.
    DWORD stopState = SERVICE_STOPPED;
    DWORD errorAfterStop = 0;     // the last error left by an accepted stop
    DWORD createError = 0;
    int opens = 0;
    int closes = 0;
} g_scm;

// The error text for a refused open during create contains this handle in hex, which is the
// "(bee0)" expected below.
SC_HANDLE WINAPI FakeOpenManager(LPCSTR, LPCSTR, DWORD) { return kManager; }

// openError wins over the open limit, and a failed open does not raise the count.
SC_HANDLE WINAPI FakeOpenService(SC_HANDLE, LPCSTR, DWORD)
{
    if (g_scm.openError) {
        SetLastError(g_scm.openError);
        return nullptr;
    }
    // With openSuccesses at 3, the opens find counts of 0, 1 and 2 and succeed. The fourth finds 3
    // and reports the service as gone.
    if (g_scm.opens >= g_scm.openSuccesses) {
        SetLastError(ERROR_SERVICE_DOES_NOT_EXIST);
        return nullptr;
    }
    ++g_scm.opens;
    // Gives successive opens different values, 0x1001, 0x1002 and so on, which stay clear of
    // kManager for the 120 opens of the longest test.
    return reinterpret_cast<SC_HANDLE>(0x1000 + g_scm.opens);
}

SC_HANDLE WINAPI FakeCreateService(SC_HANDLE, LPCSTR, LPCSTR, DWORD, DWORD, DWORD, DWORD, LPCSTR, LPCSTR, LPDWORD,
                                   LPCSTR, LPCSTR, LPCSTR)
{
    if (g_scm.createError) {
        SetLastError(g_scm.createError);
        return nullptr;
    }
    // A created service comes with a handle that must be closed as well, so it counts as an open.
    ++g_scm.opens;
    return reinterpret_cast<SC_HANDLE>(0x2000);
}

BOOL WINAPI FakeDeleteService(SC_HANDLE)
{
    // Zero means success, so one field gives both the last error and the result.
    SetLastError(g_scm.deleteError);
    return g_scm.deleteError == 0;
}

BOOL WINAPI FakeControlService(SC_HANDLE, DWORD control, LPSERVICE_STATUS status)
{
    const DWORD error = control == SERVICE_CONTROL_STOP ? g_scm.stopError : g_scm.interrogateError;
    if (error) {
        SetLastError(error);
        return FALSE;
    }
    status->dwCurrentState = control == SERVICE_CONTROL_STOP ? g_scm.stopState : SERVICE_RUNNING;
    // Set after the state, on success too. For a stop that leaves the service pending, this is the
    // error whose text the engine shows.
    SetLastError(g_scm.errorAfterStop);
    return TRUE;
}

BOOL WINAPI FakeStartService(SC_HANDLE, DWORD, LPCSTR*) { return TRUE; }

BOOL WINAPI FakeCloseService(SC_HANDLE handle)
{
    // The manager handle is left out so that closes can be compared with opens, which counts
    // service handles only.
    if (handle != kManager) ++g_scm.closes;
    return TRUE;
}

class ServiceSeam : public ::testing::Test {
protected:
    void SetUp() override
    {
        // g_scm is global and would otherwise carry answers and counts over from the test before.
        g_scm = FakeScm();
        g_Win.OpenSCManagerA = FakeOpenManager;
        g_Win.OpenServiceA = FakeOpenService;
        g_Win.CreateServiceA = FakeCreateService;
        g_Win.DeleteService = FakeDeleteService;
        g_Win.ControlService = FakeControlService;
        g_Win.StartServiceA = FakeStartService;
        g_Win.CloseServiceHandle = FakeCloseService;
    }
    static EngineRun Run(const char* action) { return RunEngine({ "-name", "KvSeamSvc", action }); }
    SeamGuard m_guard;
};

TEST_F(ServiceSeam, DeleteGivesUpAfter119ReopeningsOfAServiceThatStays)
{
    const EngineRun run = Run("delete");
    EXPECT_EQ(1, run.status);
    EXPECT_THAT(run.boxes, ElementsAre("The system is busy. Please reboot the machine\nand try again.\n",
                                       "Failed trying to delete the driver\n"));
    // One open for the deletion and 119 reopenings, each after a pause of 1000 ms, which makes
    // 119000 ms in all.
    EXPECT_EQ(1 + 119, g_scm.opens);
    EXPECT_EQ(119u * 1000u, run.slept);
    EXPECT_EQ(g_scm.opens, g_scm.closes) << "a service handle stays open";
}

TEST_F(ServiceSeam, DeleteEndsAtTheFirstReopeningThatFails)
{
    g_scm.openSuccesses = 3;  // the open for the deletion, then two reopenings
    const EngineRun run = Run("delete");
    EXPECT_EQ(0, run.status);
    EXPECT_TRUE(run.boxes.empty());
    // The first two reopenings succeed and the third fails, with a pause before each of the three.
    EXPECT_EQ(3000u, run.slept);
    EXPECT_EQ(g_scm.opens, g_scm.closes);
}

TEST_F(ServiceSeam, DeleteOfAServiceAlreadyMarkedForDeletionFailsWithoutItsOwnMessage)
{
    g_scm.deleteError = ERROR_SERVICE_MARKED_FOR_DELETE;
    const EngineRun run = Run("delete");
    EXPECT_EQ(1, run.status);
    EXPECT_THAT(run.boxes, ElementsAre("Failed trying to delete the driver\n"));
    // The refusal comes before the wait for the service to vanish, so there is no pause.
    EXPECT_EQ(0u, run.slept);
    EXPECT_EQ(1, g_scm.closes);
}

TEST_F(ServiceSeam, DeleteGoesOnWhenTheServiceIsNotRunning)
{
    // The open for the deletion uses up the one success, so the first reopening already finds the
    // service gone, after a single pause.
    g_scm.openSuccesses = 1;
    // This answer to the interrogation is accepted, while ERROR_INVALID_SERVICE_CONTROL in the
    // table below ends the delete.
    g_scm.interrogateError = ERROR_SERVICE_NOT_ACTIVE;
    const EngineRun run = Run("delete");
    EXPECT_EQ(0, run.status);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_EQ(1000u, run.slept);
}

TEST_F(ServiceSeam, StopOfAServiceThatIsNotRunningIsDone)
{
    g_scm.stopError = ERROR_SERVICE_NOT_ACTIVE;
    const EngineRun run = Run("stop");
    EXPECT_EQ(0, run.status);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_EQ(1, g_scm.closes);
}

// Refusals of the service manager and the message each one gives.
TEST_F(ServiceSeam, RefusalsAreShownWithTheSystemText)
{
    // Each row sets only the answers that lead to its message. The row for a failed creation also
    // sets openSuccesses to 0, because create asks for a new service only after the open reports
    // that none exists.
    const struct {
        const char* action;
        void (*refuse)(FakeScm&);
        std::string message;
    } cases[] = {
        { "delete", [](FakeScm& s) { s.deleteError = ERROR_ACCESS_DENIED; },
          "Cannot remove the service - access denied\n" },
        { "delete", [](FakeScm& s) { s.deleteError = ERROR_INVALID_HANDLE; },
          "Cannot delete the service: " + SystemText(ERROR_INVALID_HANDLE) + "\n" },
        { "delete", [](FakeScm& s) { s.interrogateError = ERROR_INVALID_SERVICE_CONTROL; },
          "ControlService failed: " + SystemText(ERROR_INVALID_SERVICE_CONTROL) + "\n" },
        { "delete", [](FakeScm& s) { s.openError = ERROR_ACCESS_DENIED; },
          "Error trying to open service KvSeamSvc for delete: " + SystemText(ERROR_ACCESS_DENIED) + "\n" },
        { "create", [](FakeScm& s) { s.openError = ERROR_ACCESS_DENIED; },
          "Error trying to open service KvSeamSvc (bee0): " + SystemText(ERROR_ACCESS_DENIED) + "\n" },
        { "create", [](FakeScm& s) { s.openSuccesses = 0; s.createError = ERROR_INVALID_NAME; },
          "Failed creating service KvSeamSvc: " + SystemText(ERROR_INVALID_NAME) + "\n" },
        { "start", [](FakeScm& s) { s.openError = ERROR_ACCESS_DENIED; },
          "Error opening the service KvSeamSvc: " + SystemText(ERROR_ACCESS_DENIED) + "\n" },
        { "stop", [](FakeScm& s) { s.openError = ERROR_ACCESS_DENIED; },
          "Cannot open service: " + SystemText(ERROR_ACCESS_DENIED) + "\n" },
        { "stop", [](FakeScm& s) { s.stopError = ERROR_SERVICE_CANNOT_ACCEPT_CTRL; },
          " Sending stop request to service: " + SystemText(ERROR_SERVICE_CANNOT_ACCEPT_CTRL) + "\n" },
        { "stop", [](FakeScm& s) { s.stopState = SERVICE_STOP_PENDING; s.errorAfterStop = ERROR_SERVICE_REQUEST_TIMEOUT; },
          "Cannot stop service: " + SystemText(ERROR_SERVICE_REQUEST_TIMEOUT) + "\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Clears the refusal of the row before. The deleteError of the first row, for example,
        // would otherwise still be set in the third, which sets only interrogateError.
        g_scm = FakeScm();
        c.refuse(g_scm);
        const EngineRun run = Run(c.action);
        EXPECT_EQ(1, run.status);
        EXPECT_THAT(run.boxes, ElementsAre(c.message, std::string("Failed trying to ") + c.action + " the driver\n"));
        EXPECT_EQ(0u, run.slept);
        EXPECT_EQ(g_scm.opens, g_scm.closes) << "a service handle stays open";
    }
}

}  // namespace
