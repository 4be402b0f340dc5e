#pragma once
// What the tests need around the test-only kernel drivers of tools/kdrivers:
// where they are, their control tools, and a prefix left as it was found.
#include <windows.h>
#include <string>
#include "framework/handles.h"

// A file of tools/kdrivers in the build (drivers, INF, control tools).
std::string KdriverFile(const char* name);
// Runs a program to its end; its exit code, or -1 when it does not start.
int RunTool(const std::string& commandLine);
// The drivers folder as this 32-bit program sees it (syswow64 in a 64-bit prefix).
std::string SystemDriversFolder();

// The Ostrand substitute placed where a service "Ostrand6" with the image
// path \SystemRoot\System32\drivers\OSTRAND6.SYS finds it. The destructor
// stops and deletes any service of that name and removes the file, so each
// test leaves the prefix as it found it, also when it fails half-way.
class OstrandFile {
public:
    OstrandFile();
    ~OstrandFile();
    OstrandFile(const OstrandFile&) = delete;
    OstrandFile& operator=(const OstrandFile&) = delete;
    bool Placed() const { return m_bPlaced; }
private:
    bool m_bMadeFolder;  // a 64-bit prefix may have no syswow64\drivers yet
    bool m_bPlaced;
};

// Stops and deletes a service if it exists; true when it is gone afterwards.
bool RemoveService(const char* name);
// A service's state (SERVICE_RUNNING...), or 0 when it does not open.
DWORD ServiceState(const char* name);

// Opens \\.\OSTRAND6 as any application would; waits up to `waitMs` for it.
ScopedHandle OpenOstrand(DWORD waitMs = 0);
struct Counters {
    DWORD openHandles;
    DWORD connectedDevices;
};
// Wine sends a closed handle's close request to the driver on its own time:
// measured, one close in ten arrived after the next open, all within 20 ms.
// Queries of the open handles wait this long for them first.
const DWORD kCloseSettleMs = 100;
// The substitute's usage query with an output buffer that has room for both
// counters (Wine does not copy the method-neither input block back), after
// the settling pause.
bool QueryCounters(HANDLE device, Counters& counters);
// Test-only control of the substitute: devices it reports as connected.
bool SetConnectedDevices(HANDLE device, DWORD count);

// Another program that holds a device open until the object goes away.
class DeviceHolder {
public:
    explicit DeviceHolder(const char* devicePath);
    ~DeviceHolder();
    DeviceHolder(const DeviceHolder&) = delete;
    DeviceHolder& operator=(const DeviceHolder&) = delete;
    bool Holding() const { return m_bHolding; }
    // Lets the other program close the device and end.
    void Release();
private:
    ScopedHandle m_process;
    ScopedHandle m_input;
    bool m_bHolding;
};
