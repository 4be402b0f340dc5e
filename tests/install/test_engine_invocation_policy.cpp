// The driver-signing policy step on the prefix's real registry: the value is
// cleared where the keys exist, and no key is created where they do not.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "install/engine_invocation.h"

namespace {

const char kKey[] = "SOFTWARE\\Microsoft\\Driver Signing";

struct Value {
    bool present = false;
    DWORD type = 0;
    std::vector<BYTE> data;
};

bool KeyExists(HKEY root)
{
    HKEY key;
    if (::RegOpenKeyExA(root, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    ::RegCloseKey(key);
    return true;
}

Value ReadPolicy(HKEY root)
{
    Value v;
    HKEY key;
    if (::RegOpenKeyExA(root, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return v;
    BYTE data[64];
    DWORD size = sizeof data;
    if (::RegQueryValueExA(key, "Policy", nullptr, &v.type, data, &size) == ERROR_SUCCESS) {
        v.present = true;
        v.data.assign(data, data + size);
    }
    ::RegCloseKey(key);
    return v;
}

void MakeKeyWithPolicy(HKEY root, DWORD type, const std::vector<BYTE>& data)
{
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(root, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
    ::RegSetValueExA(key, "Policy", 0, type, data.data(), static_cast<DWORD>(data.size()));
    ::RegCloseKey(key);
}

// Keeps the prefix's keys as they were before the test.
class DriverSigningPolicy : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 2; ++i) {
            saved[i] = ReadPolicy(roots[i]);
            existed[i] = KeyExists(roots[i]);
            ::RegDeleteKeyA(roots[i], kKey);
        }
    }
    void TearDown() override
    {
        for (int i = 0; i < 2; ++i) {
            ::RegDeleteKeyA(roots[i], kKey);
            if (existed[i]) {
                HKEY key;
                ::RegCreateKeyExA(roots[i], kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
                if (saved[i].present)
                    ::RegSetValueExA(key, "Policy", 0, saved[i].type, saved[i].data.data(),
                                     static_cast<DWORD>(saved[i].data.size()));
                ::RegCloseKey(key);
            }
        }
    }
    const HKEY roots[2] = { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };
    Value saved[2];
    bool existed[2] = {};
};

TEST_F(DriverSigningPolicy, ClearedWhereTheKeysExist)
{
    MakeKeyWithPolicy(HKEY_CURRENT_USER, REG_DWORD, { 2, 0, 0, 0 });
    MakeKeyWithPolicy(HKEY_LOCAL_MACHINE, REG_BINARY, { 1 });

    EXPECT_EQ(ERROR_SUCCESS, ClearDriverSigningPolicy());

    Value user = ReadPolicy(HKEY_CURRENT_USER);
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), user.type);
    EXPECT_EQ((std::vector<BYTE>{ 0, 0, 0, 0 }), user.data);
    Value machine = ReadPolicy(HKEY_LOCAL_MACHINE);
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), machine.type);
    EXPECT_EQ(std::vector<BYTE>{ 0 }, machine.data);
}

TEST_F(DriverSigningPolicy, NoKeyIsCreated)
{
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, ClearDriverSigningPolicy());
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE));

    // Only the user's key: it is cleared, the machine's is still not made.
    MakeKeyWithPolicy(HKEY_CURRENT_USER, REG_DWORD, { 1, 0, 0, 0 });
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, ClearDriverSigningPolicy());
    EXPECT_EQ((std::vector<BYTE>{ 0, 0, 0, 0 }), ReadPolicy(HKEY_CURRENT_USER).data);
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE));

    // Only the machine's key.
    ::RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
    MakeKeyWithPolicy(HKEY_LOCAL_MACHINE, REG_BINARY, { 1 });
    EXPECT_EQ(ERROR_SUCCESS, ClearDriverSigningPolicy());
    EXPECT_EQ(std::vector<BYTE>{ 0 }, ReadPolicy(HKEY_LOCAL_MACHINE).data);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER));
}

} // namespace
