#pragma once
// Every test program ends through here: a run in which no test was selected
// fails, so that a filter naming nothing (a renamed test, a slip in a ctest
// entry's --gtest_filter) cannot pass. Programs that read arguments of their
// own call it after GoogleTest has taken its options; the others link
// support/test_main.cpp.

// Runs the selected tests; RUN_ALL_TESTS's result, or 1 when none was selected.
int RunSelectedTests();
