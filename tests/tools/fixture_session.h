#pragma once
// One started copy of the target program and its dialog.
#include <gtest/gtest.h>
#include "tools/test_paths.h"
#include "tools/uidriver/uidriver.h"
#include "fixture_ids.h"

const DWORD kWaitMs = 10000;

class FixtureSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.Start(FixtureExe())) << FixtureExe();
        ASSERT_TRUE(uid::WaitForDialog(program.Pid(), kWaitMs, dlg)) << "the fixture showed no dialog";
    }
    // The program ends by itself; its exit code tells the dialog's result
    // plus ten per counted click.
    DWORD ExitCode()
    {
        DWORD code = 0;
        EXPECT_TRUE(program.WaitExit(kWaitMs, &code)) << "the fixture did not end";
        return code;
    }
    uid::Program program;
    uid::Window dlg = {};
};
