// Entry of an end-to-end test program: GoogleTest's options, then the path of
// the program under test.
#include <gtest/gtest.h>
#include <cstdio>
#include "e2e/e2e_main.h"
#include "support/test_main.h"

namespace {
std::string g_korvel;
}

const std::string& KorvelExe() { return g_korvel; }

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s KORVEL_EXE [gtest options]\n", argv[0]);
        return 2;
    }
    g_korvel = argv[1];
    return RunSelectedTests();
}
