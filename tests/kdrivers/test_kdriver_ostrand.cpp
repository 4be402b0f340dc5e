// The Ostrand substitute as a kernel-driver service of Wine's real service
// manager: it installs, starts, opens, counts, stops and deletes.
#include <gtest/gtest.h>
#include "kdrivers/kdriver_support.h"

namespace {

// Calls the service manager API directly, without the engine, for a kernel driver whose file the
// fixture has put in place. Both tests create a demand-start service, start it and then reach the
// driver through its device. One test takes the service through stop, restart and deletion, and
// the other checks the counts that the driver keeps. The file has to be placed before the start,
// because the service records only this path.
const char kImagePath[] = "\\SystemRoot\\System32\\drivers\\OSTRAND6.SYS";

class OstrandSubstitute : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_file.Placed()) << "cannot place OSTRAND6.SYS (it may be there already): " << GetLastError();
        m_manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
        ASSERT_NE(nullptr, m_manager);
    }
    void TearDown() override
    {
        // TearDown runs even after a fatal failure in SetUp, when the manager may still be null.
        if (m_manager) CloseServiceHandle(m_manager);
    }
    SC_HANDLE Create()
    {
        return CreateServiceA(m_manager, "Ostrand6", "Ostrand6", SERVICE_ALL_ACCESS, SERVICE_KERNEL_DRIVER,
                              SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, kImagePath, nullptr, nullptr, nullptr,
                              nullptr, nullptr);
    }

    OstrandFile m_file;
    SC_HANDLE m_manager = nullptr;
};

TEST_F(OstrandSubstitute, RunsAsAKernelDriverServiceUntilStoppedAndDeleted)
{
    SC_HANDLE service = Create();
    ASSERT_NE(nullptr, service) << GetLastError();
    EXPECT_FALSE(OpenOstrand()) << "the device exists before the driver runs";

    ASSERT_TRUE(StartServiceA(service, 0, nullptr)) << GetLastError();
    {
        ScopedHandle first = OpenOstrand(2000);
        ASSERT_TRUE(first) << GetLastError();
        EXPECT_EQ(static_cast<DWORD>(SERVICE_RUNNING), ServiceState("Ostrand6"));
    }

    SERVICE_STATUS status = {};
    ASSERT_TRUE(ControlService(service, SERVICE_CONTROL_STOP, &status)) << GetLastError();
    EXPECT_EQ(static_cast<DWORD>(SERVICE_STOPPED), status.dwCurrentState);
    // A marker value, so that ERROR_FILE_NOT_FOUND below has to come from the failed open and not
    // from an earlier call.
    SetLastError(0xdeadbeef);
    EXPECT_FALSE(OpenOstrand());
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());

    // Started again, the same service serves the device again.
    ASSERT_TRUE(StartServiceA(service, 0, nullptr)) << GetLastError();
    EXPECT_TRUE(OpenOstrand(2000));
    ASSERT_TRUE(ControlService(service, SERVICE_CONTROL_STOP, &status)) << GetLastError();

    ASSERT_TRUE(DeleteService(service)) << GetLastError();
    // DeleteService only marks the service. The entry goes when the last handle to it is closed,
    // so this must come before the open that expects it gone.
    CloseServiceHandle(service);
    SetLastError(0xdeadbeef);
    SC_HANDLE gone = OpenServiceA(m_manager, "Ostrand6", SERVICE_ALL_ACCESS);
    EXPECT_EQ(nullptr, gone);
    EXPECT_EQ(static_cast<DWORD>(ERROR_SERVICE_DOES_NOT_EXIST), GetLastError());
    if (gone) CloseServiceHandle(gone);
}

TEST_F(OstrandSubstitute, UsageQueryCountsOpenHandlesAndConnectedDevices)
{
    SC_HANDLE service = Create();
    ASSERT_NE(nullptr, service) << GetLastError();
    ASSERT_TRUE(StartServiceA(service, 0, nullptr)) << GetLastError();
    // Closing the handle does not stop the driver, which stays loaded for the queries below.
    CloseServiceHandle(service);

    ScopedHandle own = OpenOstrand(2000);
    ASSERT_TRUE(own);
    Counters counters = {};
    ASSERT_TRUE(QueryCounters(own.Get(), counters));
    EXPECT_EQ(1u, counters.openHandles);
    EXPECT_EQ(0u, counters.connectedDevices);
    {
        DeviceHolder other("\\\\.\\OSTRAND6");
        ASSERT_TRUE(other.Holding());
        ScopedHandle second = OpenOstrand();
        ASSERT_TRUE(QueryCounters(own.Get(), counters));
        // The three are own, the handle that DeviceHolder keeps and second. The last two close at
        // the end of this block, which brings the count back to 1.
        EXPECT_EQ(3u, counters.openHandles);
    }
    ASSERT_TRUE(QueryCounters(own.Get(), counters));
    EXPECT_EQ(1u, counters.openHandles) << "closed handles are not counted off";

    ASSERT_TRUE(SetConnectedDevices(own.Get(), 2));
    ASSERT_TRUE(QueryCounters(own.Get(), counters));
    EXPECT_EQ(2u, counters.connectedDevices);
}

}  // namespace
