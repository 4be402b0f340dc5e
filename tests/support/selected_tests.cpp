#include "support/test_main.h"
#include <gtest/gtest.h>
#include <cstdio>

int RunSelectedTests()
{
    const int result = RUN_ALL_TESTS();
    // Counted after the filter was applied, also when the tests were only listed.
    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "FAIL: no test was selected (filter \"%s\")\n", GTEST_FLAG_GET(filter).c_str());
        return 1;
    }
    return result;
}
