// Finding devices by hardware id, with and without the presence test, in a
// device tree that Wine cannot produce.
#include "engine_support.h"
#include "engine/device_ops.h"
#include "engine/engine_output.h"
#include "fake_setupapi.h"

namespace {
class DeviceSearch : public EngineTest {
protected:
    FakeSetupApi setup;
};

FakeDevice WithoutIds()
{
    FakeDevice d;
    d.hasIds = false;
    return d;
}
// The ids are set although the read fails, so a search that ignored the error would match this
// device and report the wrong number.
FakeDevice Unreadable(const std::string& ids)
{
    FakeDevice d;
    d.ids = ids;
    d.idReadError = ERROR_ACCESS_DENIED;
    return d;
}
}

TEST_F(DeviceSearch, ByHardwareId)
{
    struct Case {
        const char* name;
        std::vector<FakeDevice> devices;
        const char* hid;
        int found;  // 1-based device number, 0 for none
        const char* error;
    };
    // Entries in an id string are separated by '|'. The partial case tries both directions:
    // "*OSTRAND6X" contains the wanted id and "OSTRAND6" is contained in it, so only a comparison
    // of whole entries finds neither.
    const Case cases[] = {
        { "no devices", {}, "USB\\VID_5F3C&PID_0101", 0, "" },
        { "other letter case", { { "PCI\\X" }, { "ROOT\\A|usb\\vid_5f3c&pid_0101" } }, "USB\\VID_5F3C&PID_0101", 2, "" },
        { "the first of two", { { "*OSTRAND6" }, { "*OSTRAND6" } }, "*OSTRAND6", 1, "" },
        { "only a part of an entry", { { "*OSTRAND6X" }, { "OSTRAND6" } }, "*OSTRAND6", 0, "" },
        { "a device without ids is skipped", { WithoutIds(), { "*OSTRAND6" } }, "*OSTRAND6", 2, "" },
        { "without ids, not found", { WithoutIds() }, "*OSTRAND6", 0, "" },
        { "an unreadable device, found later", { Unreadable("*OSTRAND6"), { "*OSTRAND6" } }, "*OSTRAND6", 2, "" },
        { "an unreadable device, not found", { Unreadable("*OSTRAND6"), { "PCI\\X" } }, "*OSTRAND6", 0,
          "couldn't get all the hardware ids of the devices\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup.devices = c.devices;
        // The whole text is compared below, so messages left by the previous case, including those
        // of its ExistsDeviceInfo call, must go first.
        g_strEngineError = "";
        {
            // The inner block ends the life of found before the next count of open lists, which
            // shows that the list is closed with it.
            FoundDevice found;
            EXPECT_EQ(c.found != 0, FindDeviceInfo(c.hid, found));
            if (c.found) {
                EXPECT_EQ(static_cast<DEVINST>(c.found), found.data.DevInst);
                EXPECT_EQ(1, setup.OpenLists()) << "the caller keeps the list";
            } else {
                // After a failed search the list must be closed already, while found is still in
                // scope.
                EXPECT_EQ(0, setup.OpenLists());
            }
        }
        EXPECT_EQ(0, setup.OpenLists());
        EXPECT_STREQ(c.error, GetEngineErrorText().c_str());
        EXPECT_EQ(c.found != 0, ExistsDeviceInfo(c.hid));
        EXPECT_EQ(0, setup.OpenLists());
    }
    // The calls are not cleared between cases, so the front one comes from the first search. Flag
    // 4 is DIGCF_ALLCLASSES without DIGCF_PRESENT (2), so unplugged devices are listed too.
    EXPECT_EQ("GetClassDevs flags=4", setup.calls.front()) << "all devices of all classes";
}

TEST_F(DeviceSearch, PresenceTest)
{
    struct Case {
        const char* name;
        int code;
        CONFIGRET status;
        bool found;
        WORD notPresent;
        std::vector<std::string> flagWrites;
    };
    const Case cases[] = {
        { "present", 8, CR_SUCCESS, true, 0, {} },
        { "unplugged on Windows 2000", 7, CR_NO_SUCH_DEVINST, true, 1, {} },
        { "unplugged on Windows XP", 8, CR_NO_SUCH_DEVINST, true, 0, { "SetConfigFlags 0x21" } },
        { "unplugged on Windows 7", 14, CR_NO_SUCH_DEVINST, true, 0, { "SetConfigFlags 0x21" } },
        { "unplugged on Windows 10", 17, CR_NO_SUCH_DEVINST, true, 0, { "SetConfigFlags 0x21" } },
        { "another answer", 8, CR_FAILURE, false, 0, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWindowsCode(c.code);
        FakeDevice device{ "USB\\VID_5F3C&PID_0101" };
        device.status = c.status;
        device.configFlags = 0x1;
        setup.devices = { device };
        setup.calls.clear();
        WORD notPresent = 0;
        EXPECT_EQ(c.found, ExistsDeviceInfoEx("usb\\VID_5F3C&PID_0101", notPresent));
        EXPECT_EQ(c.notPresent, notPresent);
        std::vector<std::string> writes;
        for (const std::string& call : setup.calls)
            if (call.rfind("SetConfigFlags", 0) == 0) writes.push_back(call);
        EXPECT_EQ(c.flagWrites, writes);
    }
}

TEST_F(DeviceSearch, LongIdListsTakeTheSizedRead)
{
    // Long lists need the second, sized read; entries are compared up to the size read.
    std::string ids;
    for (int i = 0; i < 300; ++i) ids += "ACPI\\LONG_NAME_OF_A_DEVICE_" + std::to_string(i) + "|";
    // The wanted id comes after 9190 characters of other entries, so a truncated read would miss
    // it.
    ids += "*OSTRAND6";
    setup.devices = { { ids } };
    EXPECT_TRUE(ExistsDeviceInfo("*ostrand6"));
}
