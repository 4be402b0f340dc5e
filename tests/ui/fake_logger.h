#pragma once
// A data logger on the USB: Wine has none. The device tree comes through the
// setup-library table, the device through the seam (restore that with a
// SeamGuard made before the fake). While `plugged` is set, one logger
// interface is listed and its device opens and answers the probe; the handles
// handed out are real events, so closing them shows. The fake is in place for
// the object's lifetime.
#include <windows.h>
#include <vector>
#include "support/setup_table_guard.h"

class FakeLogger {
public:
    FakeLogger();
    ~FakeLogger();
    FakeLogger(const FakeLogger&) = delete;
    FakeLogger& operator=(const FakeLogger&) = delete;

    bool plugged = false;
    int probes = 0;                 // device lists made: one per logger test
    std::vector<HANDLE> opened;     // device handles handed out
    // Device handles handed out and not closed yet.
    size_t OpenHandles() const;

private:
    SetupTableGuard m_table;
};
