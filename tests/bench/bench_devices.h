#pragma once
// The engine's device search over a table of fake devices, against a bare
// enumeration loop over the same table.

// Milliseconds per search (median of `reps`) for FindDeviceInfo and the bare
// loop, over `count` devices, the one searched for last.
void MeasureDeviceSearch(int count, int reps, double& searchMs, double& bareMs);
