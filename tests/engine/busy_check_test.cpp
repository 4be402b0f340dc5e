// The Ostrand busy check: the prompts for every combination of counters, the
// Retry loop with a fresh query each time, and silence.
#include "engine_support.h"
#include "engine/engine_output.h"
#include "engine/ostrand.h"
#include "ostrand_fake.h"

namespace {
// Spells out the whole prompt. Verb and plural come from the table, so the test does not repeat
// the engine's choice of grammar: 1 goes with "is" and "", 3 with "are" and "s".
std::string Applications(const char* verb, int n, const char* plural)
{
    return std::string("There ") + verb + " currently " + std::to_string(n) + " open application" + plural +
           " using Ostrand.\nPlease close all applications and press Retry.\nTo reload Ostrand, press Cancel and reboot.\n";
}

std::string Devices(const char* verb, int n, const char* plural)
{
    return std::string("There ") + verb + " currently " + std::to_string(n) + " connected device" + plural +
           " using Ostrand.\nPlease disconnect or uninstall all connected devices from the Device Manager\n"
           "and press Retry.\nTo reload Ostrand, press Cancel and reboot.\n";
}

class BusyCheck : public EngineTest {
protected:
    OstrandFake ostrand;
};
}

TEST_F(BusyCheck, PromptsAndAnswers)
{
    struct Case {
        const char* name;
        // The first number counts open handles including the engine's own, so 4 handles give a
        // prompt about 3 applications. The second counts devices and is used as it is.
        std::vector<UsageReply> replies;  // one per opening; none: Ostrand is not loaded
        std::vector<int> answers;
        bool free;
        std::vector<std::string> prompts;
    };
    // Applications take precedence: { 3, 2 } asks about 2 applications, and only { 1, 2 } on the
    // next pass asks about the 2 devices. Zero handles do not count as a negative number of
    // applications.
    const Case cases[] = {
        { "not loaded", {}, {}, true, {} },
        { "only the engine's own handle", { { 1, 0 } }, {}, true, {} },
        { "query fails", { { 5, 5, true } }, {}, true, {} },
        // The device is open for overlapped I/O: the answer may come after
        // the call returned, and must still be the one that counts.
        { "the answer comes later", { { 2, 0, false, true } }, { IDCANCEL }, false, { Applications("is", 1, "") } },
        { "a later answer, then a free Ostrand", { { 1, 3, false, true }, { 1, 0, false, true } }, { IDRETRY }, true,
          { Devices("are", 3, "s") } },
        { "one other application", { { 2, 0 } }, { IDCANCEL }, false, { Applications("is", 1, "") } },
        { "three other applications", { { 4, 0 } }, { IDCANCEL }, false, { Applications("are", 3, "s") } },
        { "one device", { { 1, 1 } }, { IDCANCEL }, false, { Devices("is", 1, "") } },
        { "two devices", { { 1, 2 } }, { IDCANCEL }, false, { Devices("are", 2, "s") } },
        { "no handle but a device", { { 0, 3 } }, { IDCANCEL }, false, { Devices("are", 3, "s") } },
        { "applications first, then devices",
          { { 3, 2 }, { 1, 2 }, { 1, 0 } },
          { IDRETRY, IDRETRY },
          true,
          { Applications("are", 2, "s"), Devices("are", 2, "s") } },
        { "retry until the user gives up",
          { { 2, 0 }, { 2, 0 }, { 2, 0 } },
          { IDRETRY, IDRETRY, IDCANCEL },
          false,
          { Applications("is", 1, ""), Applications("is", 1, ""), Applications("is", 1, "") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ostrand.Reply(c.replies);
        AnswerBoxes(c.answers);
        EXPECT_EQ(c.free, CheckOstrandBusy());
        EXPECT_EQ(c.prompts, Texts());
        for (const BoxRecord& box : boxes) {
            EXPECT_EQ("OSREG Error", box.caption);
            EXPECT_EQ(static_cast<UINT>(MB_RETRYCANCEL | MB_ICONINFORMATION), box.type);
        }
        // Each Retry costs one more query: two answers of IDRETRY use three replies, the last of
        // which finds Ostrand free and asks nothing.
        EXPECT_EQ(static_cast<int>(c.replies.size()), ostrand.Queries()) << "a fresh query for every pass";
        EXPECT_EQ(0, ostrand.OpenHandles()) << "the device is closed after every query";
    }
}

// Without a prompt there is no Retry, so a busy Ostrand is an immediate refusal, for applications
// and devices alike, while a free one still passes.
TEST_F(BusyCheck, SilentEngineGivesUpWithoutAPrompt)
{
    g_bSilent = true;
    ostrand.Reply({ { 2, 0 } });
    EXPECT_FALSE(CheckOstrandBusy());
    ostrand.Reply({ { 1, 1 } });
    EXPECT_FALSE(CheckOstrandBusy());
    ostrand.Reply({ { 1, 0 } });
    EXPECT_TRUE(CheckOstrandBusy());
    EXPECT_TRUE(boxes.empty());
}

// Uses no fixture, so no OstrandFake stands between the engine and the real device.
TEST(OstrandDevice, NotLoadedUnderWine)
{
    // No Ostrand here: the real device does not open, so it counts as free.
    EXPECT_FALSE(OpenOstrandDevice().Valid());
    // A device that does not open is reported as zero handles and zero devices, the same values
    // that the check takes for free.
    const OstrandUsage usage = QueryOstrandUsage();
    EXPECT_EQ(0u, usage.openHandles);
    EXPECT_EQ(0u, usage.connectedDevices);
}
