#pragma once
// Wine 8 does not copy a method-neither input block back to the caller, so the
// usage query of a real Ostrand (or of its test substitute) leaves the
// engine's counters at 0 under Wine, where Windows would have filled them.
// The bridge stands in for Windows at the seam: it sends the query to the real
// driver with an output buffer that has room for both counters and puts the
// driver's answer into the input block, where Windows would leave it.
// The engine's query waits on its OVERLAPPED, which the bridge completes.
// Like Windows, it lets the close requests of handles closed just before reach
// the driver first (see kCloseSettleMs). Every other device request goes to
// Windows unchanged.
void BridgeOstrandUsage();
