// The setup library's structures that the program fills: their cbSize must be
// the size the setup library of the same build takes, which differs between
// the 32-bit build (packed to 1 byte) and the 64-bit one (natural alignment).
// Wine's real SetupAPI checks cbSize as Windows does, so each call must succeed
// with this build's size and refuse the other build's. (The class-install
// parameters have the same size in both builds.)
#include <gtest/gtest.h>
#include <windows.h>
#include <setupapi.h>
#include <functional>
#include "platform/process_kind.h"

namespace {

// A device class and an interface class of this test alone.
const GUID kClass = { 0x6b1f3c52, 0x0d2e, 0x4a97, { 0x8f, 0x11, 0x5c, 0x3a, 0x90, 0x2e, 0x71, 0x4d } };
const GUID kInterface = { 0x6b1f3c53, 0x0d2e, 0x4a97, { 0x8f, 0x11, 0x5c, 0x3a, 0x90, 0x2e, 0x71, 0x4d } };

// A device element that is never registered, with one interface.
class SetupStructures : public testing::Test {
protected:
    void SetUp() override
    {
        list = ::SetupDiCreateDeviceInfoList(&kClass, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, list);
        device.cbSize = sizeof device;
        ASSERT_TRUE(::SetupDiCreateDeviceInfoA(list, "KorvelSizes", &kClass, nullptr, nullptr, DICD_GENERATE_ID,
                                               &device));
        iface.cbSize = sizeof iface;
        ASSERT_TRUE(::SetupDiCreateDeviceInterfaceA(list, &device, &kInterface, nullptr, 0, &iface));
        made = true;
    }
    void TearDown() override
    {
        if (made) ::SetupDiRemoveDeviceInterface(list, &iface);
        if (list != INVALID_HANDLE_VALUE) ::SetupDiDestroyDeviceInfoList(list);
    }
    HDEVINFO list = INVALID_HANDLE_VALUE;
    SP_DEVINFO_DATA device = {};
    SP_DEVICE_INTERFACE_DATA iface = {};
    bool made = false;
};

TEST_F(SetupStructures, EachCallTakesThisBuildsSizeAndRefusesTheOther)
{
    struct Case {
        const char* name;
        size_t size;     // sizeof in this build, which the program puts into cbSize
        DWORD x86, x64;  // what the setup library of each build takes
        DWORD refusal;   // the error of a wrong size, as Wine 8 gives it
        std::function<BOOL(DWORD cbSize)> call;
    };
    const Case cases[] = {
        { "SP_DEVINFO_DATA", sizeof(SP_DEVINFO_DATA), 28, 32, ERROR_INVALID_USER_BUFFER,
          [&](DWORD cbSize) {
              SP_DEVINFO_DATA data = {};
              data.cbSize = cbSize;
              return ::SetupDiEnumDeviceInfo(list, 0, &data);
          } },
        { "SP_DEVINSTALL_PARAMS_A", sizeof(SP_DEVINSTALL_PARAMS_A), 296, 320, ERROR_INVALID_USER_BUFFER,
          [&](DWORD cbSize) {
              SP_DEVINSTALL_PARAMS_A params = {};
              params.cbSize = cbSize;
              return ::SetupDiGetDeviceInstallParamsA(list, &device, &params);
          } },
        { "SP_DEVICE_INTERFACE_DATA", sizeof(SP_DEVICE_INTERFACE_DATA), 28, 32, ERROR_INVALID_PARAMETER,
          [&](DWORD cbSize) {
              SP_DEVICE_INTERFACE_DATA data = {};
              data.cbSize = cbSize;
              return ::SetupDiEnumDeviceInterfaces(list, &device, &kInterface, 0, &data);
          } },
        { "SP_DEVICE_INTERFACE_DETAIL_DATA_A", sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A), 5, 8,
          ERROR_INVALID_USER_BUFFER,
          [&](DWORD cbSize) {
              DWORD block[128] = {};
              auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(block);
              detail->cbSize = cbSize;
              return ::SetupDiGetDeviceInterfaceDetailA(list, &iface, detail, sizeof block, nullptr, nullptr);
          } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DWORD own = kProgramIs64Bit ? c.x64 : c.x86;
        const DWORD other = kProgramIs64Bit ? c.x86 : c.x64;
        EXPECT_EQ(own, c.size);
        ::SetLastError(0xdeadbeef);
        EXPECT_TRUE(c.call(static_cast<DWORD>(c.size))) << "error " << ::GetLastError();
        ::SetLastError(0xdeadbeef);
        EXPECT_FALSE(c.call(other));
        EXPECT_EQ(c.refusal, ::GetLastError());
    }
}

}  // namespace
