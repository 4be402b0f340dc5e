#pragma once
// A data logger on the USB: Wine has none. The device tree comes through the
// setup-library table, the device through the seam. The test says what
// the device tree lists and how the device answers; the fake records what the
// program asked. The handles handed out are real events, so closing them shows.
// Files other than the logger's device open as usual.
#include <windows.h>
#include <string>
#include <vector>

// The interface the logger's driver exposes.
extern const GUID kLoggerInterface;

// What the device tree lists and how the device answers.
struct FakeLoggerDevice {
    std::vector<DWORD> enumErrors;  // per interface index: 0 enumerates, else the error; then no more items
    DWORD openError = 0;            // 0: the device opens
    bool controlOk = true;          // the device answers the probe control code
};

// What the program asked of the device tree and of the device.
struct FakeLoggerCalls {
    int listsMade = 0;
    int listsDestroyed = 0;
    GUID listGuid = {};
    DWORD listFlags = 0;
    std::vector<DWORD> enumIndexes;
    std::vector<std::string> opened;  // device paths, in order
    DWORD access = 0, share = 0, disposition = 0;  // of the last open
    std::vector<HANDLE> handles;      // device handles handed out
    int controls = 0;
    DWORD code = 0, inSize = 0, outSize = 0;  // of the last control
};

struct FakeLogger {
    FakeLoggerDevice device;
    FakeLoggerCalls calls;
    // One logger that opens and answers the probe, or none.
    void Plug(bool plugged);
    // Device handles handed out and not closed yet.
    size_t OpenHandles() const;
};

// The device path of the logger interface at `index`.
std::string FakeLoggerPath(DWORD index);

// Installs the fake into the seam and the setup-library table, with no logger
// plugged in and nothing recorded. Restore the seam with a SeamGuard and hold
// the table with a SetupTableGuard, both made before the fake.
FakeLogger& InstallFakeLogger();
