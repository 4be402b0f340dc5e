// The version resource of the real Korvel.exe, read as Windows reads it.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "e2e/e2e_main.h"

namespace {
std::string StringValue(const std::vector<BYTE>& block, const char* name)
{
    // 0409 is US English and 04b0 is code page 1200, Unicode, both in hexadecimal; strings filed
    // under another pair are not found.
    std::string path = std::string("\\StringFileInfo\\040904b0\\") + name;
    char* value = nullptr;
    UINT len = 0;
    // A missing string becomes an empty one, so the caller's comparison fails instead of reading a
    // null pointer.
    if (!::VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &len) || !value) return "";
    return std::string(value);
}
}

TEST(Binary, VersionResourceIs1001AndNamesTheProduct)
{
    DWORD handle = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(KorvelExe().c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(::GetFileVersionInfoA(KorvelExe().c_str(), 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT len = 0;
    ASSERT_TRUE(::VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &len));
    // MAKELONG takes the low word first: (0, 1) gives 0x00010000, version 1.0, and (1, 0) on the
    // next line gives 0x00000001, version 0.1, together 1.0.0.1.
    EXPECT_EQ(MAKELONG(0, 1), static_cast<LONG>(fixed->dwFileVersionMS));
    EXPECT_EQ(MAKELONG(1, 0), static_cast<LONG>(fixed->dwFileVersionLS));
    EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
    EXPECT_EQ(fixed->dwFileVersionLS, fixed->dwProductVersionLS);

    EXPECT_EQ("Vexo USB Driver Setup", StringValue(block, "FileDescription"));
    EXPECT_EQ("1.0.0.1", StringValue(block, "FileVersion"));
    EXPECT_EQ("1.0.0.1", StringValue(block, "ProductVersion"));
}
