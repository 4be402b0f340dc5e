// Holds a device open for a test, the way another application would:
//   devhold DEVICE_PATH
// prints "held" once the device is open, keeps it open until its standard input
// ends, then closes it. Exit code 0, or 1 when the device does not open.
#include <windows.h>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: devhold DEVICE_PATH\n");
        return 2;
    }
    HANDLE device = CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (device == INVALID_HANDLE_VALUE) {
        std::printf("failed %lu\n", GetLastError());
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    char buffer[64];
    DWORD read;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &read, nullptr) && read != 0) {
    }
    CloseHandle(device);
    return 0;
}
