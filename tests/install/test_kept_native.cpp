// The kept copy of a 32-bit program that hands its runs to the native
// Korvel64.exe beside it: the native program is kept beside the kept one, so
// the commands of the entry hand over too. Elsewhere one program is kept, and
// a native program an earlier installation kept there goes.
#include <gtest/gtest.h>
#include <string>
#include "install/kept_copy.h"
#include "platform/platform.h"
#include "support/seam_guard.h"
#include "tools/prefixkit/prefix_kit.h"

namespace {

class KeptNative : public ::testing::Test {
protected:
    void SetUp() override
    {
        RemoveRegistration();
        folder = MakeProgramFolder("kept native");
        program = folder + "\\Korvel.exe";
        WriteTextFile(program, "the 32-bit program");
        WriteTextFile(folder + "\\Korvel64.exe", "the native program");
    }
    void TearDown() override
    {
        // Told it is not under WOW64, a 32-bit program under real WOW64 keeps
        // its copy in the 32-bit program files folder.
        RemoveTree(KeptFolder());
        RemoveRegistration();
        RemoveTree(folder);
    }

    // Where the program keeps its copy for the answer the seam gives.
    std::string Kept(const char* name) const { return KeptFolder() + "\\" + name; }

    SeamGuard seam;
    std::string folder;
    std::string program;
};

// Under WOW64 on x64 Windows (the 64-bit prefix's processor).
TEST_F(KeptNative, TheProgramThatHandsOverKeepsTheNativeOneBesideIt)
{
    if (!Is64BitWindows()) GTEST_SKIP() << "an x86 processor: no program hands over";
    AnswerWow64(true);
    KeptCopy kept;
    ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), KeepProgramCopy(program, folder, kept));
    EXPECT_EQ(Kept("Korvel.exe"), kept.program);
    EXPECT_EQ("the 32-bit program", ReadTextFile(Kept("Korvel.exe")));
    EXPECT_EQ("the native program", ReadTextFile(Kept("Korvel64.exe")));
    const std::string delInf = "\\64BIT\\DriverDEL\\Vexo_USBdrvDEL64_10_02.___";
    EXPECT_EQ(FileBytes(program) + FileBytes(folder + "\\Korvel64.exe") + FileBytes(folder + delInf), kept.bytes);

    // Without it beside the program, an earlier kept one goes: the kept
    // program must not hand over to a native program of another release.
    ASSERT_TRUE(::DeleteFileA((folder + "\\Korvel64.exe").c_str()));
    ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), KeepProgramCopy(program, folder, kept));
    EXPECT_TRUE(FileExists(Kept("Korvel.exe")));
    EXPECT_FALSE(FileExists(Kept("Korvel64.exe")));
}

// A program not under WOW64 (the native one, or any on 32-bit Windows) hands
// nothing over and keeps itself alone.
TEST_F(KeptNative, AProgramThatDoesNotHandOverKeepsItselfAlone)
{
    AnswerWow64(false);
    ASSERT_TRUE(::CreateDirectoryA(KeptFolder().c_str(), nullptr));
    WriteTextFile(Kept("Korvel64.exe"), "kept by an earlier installation");
    KeptCopy kept;
    ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), KeepProgramCopy(program, folder, kept));
    EXPECT_TRUE(FileExists(Kept("Korvel.exe")));
    EXPECT_FALSE(FileExists(Kept("Korvel64.exe")));
}

}  // namespace
