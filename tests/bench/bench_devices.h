#pragma once
// The engine's device search on the prefix's real device tree: root devices
// planted with USB hardware-id lists, one of them (or none) carrying the id
// searched for, against a bare loop that reads every device's hardware ids once.
// The setup-library binding must be held (LoadSetupLibraries) while measuring.
#include <string>
#include <vector>

namespace bench {

// Plants root devices until `count` planted ones are in the device tree. Each
// carries two or three USB hardware ids of 21 to 36 bytes, as USB devices and
// their interfaces do; none names an id of the product.
bool PlantBenchDevices(int count);
// Removes every planted device (from earlier, broken runs too).
void RemoveBenchDevices();

// Where the device carrying the id sits: the first or the last planted device
// in the order the device list is walked, or no device at all.
enum class Placement { First, Last, None };

struct DeviceSearchFigures {
    bool ok = false;
    std::string failure;
    int devices = 0;    // devices of the whole list, the prefix's own too
    int position = 0;   // 1-based place of the device carrying the id; 0 for none
    std::vector<double> searchMs, bareMs, ratios;   // one per repetition
};

// `reps` searches for `hid` with FindDeviceInfo, each beside one bare loop,
// alternating which goes first. Fails when the search finds the wrong device,
// or one where none carries the id.
DeviceSearchFigures MeasureDeviceSearch(const char* hid, Placement placement, int reps);

} // namespace bench
