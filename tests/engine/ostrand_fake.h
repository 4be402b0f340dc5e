#pragma once
// An Ostrand device that answers the usage query with the counters a test
// chooses, through the Windows seam. With no answers left, Ostrand is not loaded.
#include <windows.h>
#include <vector>

struct UsageReply {
    DWORD openHandles;
    DWORD connectedDevices;
    bool queryFails = false;
};

class OstrandFake {
public:
    OstrandFake();
    // One reply per opening of the device, in order.
    void Reply(std::vector<UsageReply> replies);
    int Opens() const;
    int Queries() const;
    // Handles given out and not closed.
    int OpenHandles() const;
};
