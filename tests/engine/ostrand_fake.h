#pragma once
// An Ostrand device that answers the usage query with the counters a test
// chooses, through the Windows seam. With no answers left, Ostrand is not loaded.
#include <windows.h>
#include <vector>

struct UsageReply {
    DWORD openHandles;
    DWORD connectedDevices;
    bool queryFails = false;
    // Ostrand answers after the call has returned, as a driver may on a handle
    // opened for overlapped I/O. The answer reaches a caller that waits for it
    // through its OVERLAPPED; a caller that passed none has returned already
    // and its counters are gone, so the answer is lost.
    bool later = false;
};

class OstrandFake {
public:
    OstrandFake();
    // Waits for the answers still on their way.
    ~OstrandFake();
    // One reply per opening of the device, in order.
    void Reply(std::vector<UsageReply> replies);
    int Opens() const;
    int Queries() const;
    // Handles given out and not closed.
    int OpenHandles() const;
};
