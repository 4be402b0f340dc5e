#pragma once
// A data logger on the USB, through the seam: Wine has none. While `plugged`
// is set, one logger interface is listed and its device opens and answers the
// probe (unless `heldElsewhere`: then the open fails with ERROR_NOACCESS, as
// the logger's driver answers while another program holds the device); the
// handles handed out are real events, so closing them shows.
#include <windows.h>
#include <vector>

struct FakeLogger {
    bool plugged = false;
    bool heldElsewhere = false;     // the device refuses the open as another program holds it
    int probes = 0;                 // device lists made: one per logger test
    std::vector<HANDLE> opened;     // device handles handed out
    // Device handles handed out and not closed yet.
    size_t OpenHandles() const;
};

// Installs the fake into the seam (restore it with a SeamGuard).
FakeLogger& InstallFakeLogger();
