// The INF walk over Wine's real INF parser: the hardware ids in INF order,
// and every error of a broken INF.
#include "engine_support.h"
#include "platform/platform.h"
#include "engine/driver_wdm.h"
#include "engine/engine_output.h"
#include "fake_setupapi.h"

namespace {
// Keeps the function that FieldOneMissing replaces in the g_SetupApi table, because the
// replacement calls it to read the key and to answer every field it does not fail. It must be
// filled before the swap.
decltype(g_SetupApi.SetupGetStringFieldA) g_realField = nullptr;

// Wine gives every manufacturer line a field 1 (empty for "M="): the lines
// whose key is "Broken" have none here.
BOOL WINAPI FieldOneMissing(PINFCONTEXT line, DWORD index, PSTR buffer, DWORD size, PDWORD required)
{
    char key[64] = {};
    // Only field 1 of a line whose key, field 0, reads "Broken" fails. The buffer and its size
    // play no part in the choice, so the size query with a null buffer fails just like the read
    // after it, and the walk shows an error for both.
    if (index == 1 && g_realField(line, 0, key, sizeof key, nullptr) && std::string(key) == "Broken") {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return g_realField(line, index, buffer, size, required);
}

// Fixture for walks that run against a fake device table while the INF itself is parsed for real.
// A test puts the ids that count as present into setup.devices and reads what the driver asked for
// from setup.calls.
class InfWalk : public EngineTest {
protected:
    void SetUp() override { FakeWindowsCode(8); }
    FakeSetupApi setup;
    // Runs "update" over an INF (every device present), answering with the ids updated in order.
    std::vector<std::string> Walk(const std::string& text, int expected)
    {
        const TempInf inf("korvel_walk.inf", text);
        CDriverWDM driver(inf.Path().c_str());
        EXPECT_TRUE(driver.Init());
        // Calls recorded by an earlier walk in the same test, or by Init, must not be taken for
        // ids of this one.
        setup.calls.clear();
        EXPECT_EQ(expected, driver.Update());
        std::vector<std::string> ids;
        // The id is the second word of a recorded call. In "UpdateDriver USB\1 ..." it starts at
        // 13, after the prefix, and the next blank is at 18, so 18 - 13 = 5 characters are kept.
        // Without a later blank, find gives npos and substr keeps the rest.
        for (const std::string& call : setup.calls)
            if (call.rfind("UpdateDriver ", 0) == 0) ids.push_back(call.substr(13, call.find(' ', 13) - 13));
        return ids;
    }
    const std::string head = "[Version]\r\nSignature=\"$Windows NT$\"\r\nClass=Ostrand\r\n"
                             "ClassGuid={5F3C0101-1D3A-4C6E-9B2A-0F0E5D4C3B2A}\r\n\r\n";
    std::string Models(const std::string& section, const std::string& lines)
    {
        // On 64-bit Windows the walk asks for the section with the NTamd64 suffix even when the
        // manufacturer line is a bare "M=One", so the test INFs must carry the name that fits the
        // system they run on.
        const std::string decorated = Is64BitWindows() ? section + ".NTamd64" : section;
        return "[" + decorated + "]\r\n" + lines + "\r\n";
    }
};
}

TEST_F(InfWalk, TwoManufacturersAreWalkedInInfOrder)
{
    for (const char* id : { "*OSTRAND6", "USB\\VID_5F3C&PID_0101", "USB\\VID_0471&PID_0222", "PCI\\X" })
        setup.devices.push_back({ id });
    const std::string text = head + "[Manufacturer]\r\nFirst=One,NTamd64\r\nSecond Maker=Two,NTamd64\r\n\r\n" +
                             Models("One", "Dev=Install,*OSTRAND6\r\nDev2=Install,USB\\VID_5F3C&PID_0101") +
                             Models("Two", "Old=Install,USB\\VID_0471&PID_0222,PCI\\X");
    // PCI\X is present as well but is not expected: it is field 3 of its model line, and the walk
    // updates only the hardware id in field 2.
    const std::vector<std::string> expected = { "*OSTRAND6", "USB\\VID_5F3C&PID_0101", "USB\\VID_0471&PID_0222" };
    EXPECT_EQ(expected, Walk(text, ACTION_OK));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(InfWalk, BrokenInfs)
{
    // Both ids used by the cases are present, so one missing from a result means that the walk did
    // not get to it, not that no device matched.
    setup.devices.push_back({ "USB\\1" });
    setup.devices.push_back({ "USB\\2" });
    const std::string models = Models("One", "Dev=Install,USB\\1");
    struct Case {
        const char* name;
        std::string text;
        int result;
        std::vector<std::string> ids;
        std::vector<std::string> errors;  // the start of every box
    };
    // The first three cases find no models to walk and fail without an update. In the last two a
    // single line is bad: it costs two boxes, one for the size query and one for the read, then
    // the next line is still walked and the result is ACTION_OK.
    const Case cases[] = {
        { "no Manufacturer section", head + "[Models]\r\nDev=Install,USB\\1\r\n", ACTION_FAILED, {},
          { "Failed locating Manufacturer section: " } },
        { "an empty Manufacturer section", head + "[Manufacturer]\r\n\r\n" + models, ACTION_FAILED, {},
          { "Failed locating Manufacturer section: " } },
        { "no models section for this Windows", head + "[Manufacturer]\r\nM=Two\r\n" + models, ACTION_FAILED, {},
          { "Failed retrieving manufacturer " + std::string(Is64BitWindows() ? "Two.NTamd64" : "Two") +
            " section: " } },
        { "a manufacturer line without field 1, then a good one",
          head + "[Manufacturer]\r\nBroken=One\r\nM=One\r\n" + models, ACTION_OK, { "USB\\1" },
          { "Cannot get inf field size: ", "Failed retrieving manufacturer field: " } },
        { "a model line without field 2",
          head + "[Manufacturer]\r\nM=One\r\n" + Models("One", "Dev=Install\r\nDev2=Install,USB\\2"), ACTION_OK,
          { "USB\\2" },
          { "Cannot get inf field size: ", "Failed retrieving hardware id field for manufacturer One: " } },
    };
    // Saving comes before swapping. The other way round g_realField would point to FieldOneMissing
    // itself, which would then call itself without end.
    g_realField = g_SetupApi.SetupGetStringFieldA;
    g_SetupApi.SetupGetStringFieldA = FieldOneMissing;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerBoxes({});
        EXPECT_EQ(c.ids, Walk(c.text, c.result));
        // An assertion rather than an expectation, because the loop below indexes both lists with
        // the same i.
        ASSERT_EQ(c.errors.size(), boxes.size());
        for (size_t i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(c.errors[i], boxes[i].text.substr(0, c.errors[i].size())) << boxes[i].text;
    }
}

TEST_F(InfWalk, AMissingInf)
{
    // Init succeeds although the file does not exist, since the INF is opened only by the
    // operation.
    CDriverWDM driver("C:\\nowhere\\missing.inf");
    ASSERT_TRUE(driver.Init());
    EXPECT_EQ(ACTION_FAILED, driver.Install());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(0u, boxes[0].text.find("Failed opening INF file C:\\nowhere\\missing.inf line 0: ")) << boxes[0].text;

    // With no INF name the message has two blanks in a row where the name would stand. The first
    // driver's box is still recorded, hence the count of 2.
    CDriverWDM unnamed;
    ASSERT_TRUE(unnamed.Init());
    EXPECT_EQ(ACTION_FAILED, unnamed.Uninstall());
    EXPECT_EQ(2u, boxes.size());
    EXPECT_EQ(0u, boxes[1].text.find("Failed opening INF file  line 0: ")) << boxes[1].text;
    EXPECT_TRUE(setup.calls.empty());
}

TEST_F(InfWalk, TheClassComesFromTheInf)
{
    const TempInf inf("korvel_walk.inf", OstrandInf("*OSTRAND6"));
    CDriverWDM driver(inf.Path().c_str());
    ASSERT_TRUE(driver.Init());
    EXPECT_EQ(ACTION_OK, driver.Install());
    EXPECT_STREQ("Ostrand", driver.m_sClassName.c_str());
    const GUID expected = { 0x5F3C0101, 0x1D3A, 0x4C6E, { 0x9B, 0x2A, 0x0F, 0x0E, 0x5D, 0x4C, 0x3B, 0x2A } };
    EXPECT_TRUE(IsEqualGUID(expected, driver.m_ClassGuid));
    // No device was put into the fake table, so Install has to create one, and must do so once.
    EXPECT_EQ(1, setup.Count("CreateDevice Ostrand flags=1"));
}

TEST_F(InfWalk, AClassNameThatNoClassCarries)
{
    // The class GUID is looked up from the name; a name that Windows knows no
    // class of is answered with success and no GUID, and the walk must stop
    // there instead of creating the fake device in the null class.
    const std::string text = "[Version]\r\nSignature=\"$Windows NT$\"\r\nClass=KorvelNoSuchClass\r\n\r\n"
                             "[Manufacturer]\r\nM=One,NTamd64\r\n\r\n" +
                             Models("One", "Dev=Install,*OSTRAND6");
    const TempInf inf("korvel_walk.inf", text);
    CDriverWDM driver(inf.Path().c_str());
    ASSERT_TRUE(driver.Init());
    EXPECT_EQ(ACTION_FAILED, driver.Install());
    EXPECT_EQ(0, setup.Count("CreateDevice"));
    EXPECT_EQ(0, setup.Count("UpdateDriver"));
    ASSERT_EQ(1u, boxes.size());
    // The message carries ERROR_NOT_FOUND even though the lookup itself reported success. Its
    // wording comes from ErrorText because system texts differ between languages.
    EXPECT_EQ("Failed getting device class guid from name KorvelNoSuchClass: " +
                  std::string(ErrorText(ERROR_NOT_FOUND).c_str()) + "\n",
              boxes[0].text);
}
