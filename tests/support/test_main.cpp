// The entry of a test program that takes no arguments of its own.
#include <gmock/gmock.h>
#include "support/test_main.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    return RunSelectedTests();
}
