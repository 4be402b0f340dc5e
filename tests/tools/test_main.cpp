// The build hands the test the target program and the console driver.
#include <gtest/gtest.h>
#include "support/test_main.h"
#include "tools/test_paths.h"

namespace {
std::string g_fixture, g_cli;
}

const std::string& FixtureExe() { return g_fixture; }
const std::string& DriverExe() { return g_cli; }

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: test_uidriver FIXTURE_EXE UIDRIVER_EXE [gtest options]\n");
        return 2;
    }
    g_fixture = argv[1];
    g_cli = argv[2];
    return RunSelectedTests();
}
