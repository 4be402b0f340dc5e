// demodevice.exe: readies the demonstration prefix for a run of Korvel.exe.
//   demodevice plant   removes what an earlier run left, then puts a device with
//                      the logger's hardware id in the device tree, as a logger
//                      plugged in once leaves behind
//   demodevice clean   removes what an earlier run left, a planted device too
// Exit code 0 when done, 1 when the device could not be planted, 2 for a wrong
// command line.
#include <cstdio>
#include <cstring>
#include "tools/prefixkit/prefix_kit.h"

namespace {

const char kLoggerId[] = "USB\\VID_5F3C&PID_0101";

} // namespace

int main(int argc, char** argv)
{
    const char* command = argc == 2 ? argv[1] : "";
    if (std::strcmp(command, "clean") == 0) {
        RemoveRunLeftovers();
        return 0;
    }
    if (std::strcmp(command, "plant") == 0) {
        RemoveRunLeftovers();
        if (PlantDevice(kLoggerId) && CountDevicesWithHardwareId(kLoggerId) == 1) return 0;
        std::fprintf(stderr, "demodevice: no device with the hardware id %s could be planted\n", kLoggerId);
        return 1;
    }
    std::fputs("usage: demodevice plant | clean\n", stderr);
    return 2;
}
