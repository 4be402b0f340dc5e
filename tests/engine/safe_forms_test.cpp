// Outside texts never act as formats and never overflow the engine's buffers:
// "%n", "%s" and a 10,000-character text through every option, the action
// words and the program name.
#include "engine_support.h"
#include "engine/driver_nonwdm.h"
#include "engine/engine_main.h"
#include "engine/engine_output.h"
#include "platform/log_sink.h"

namespace {
// The longest text a box can show: the message buffer less its terminating null.
const size_t kShown = sizeof g_szEngineMessage - 1;

class SafeForms : public EngineTest {
protected:
    void SetUp() override { FakeWindowsCode(14); }
    // The box shows `expected`, cut to the message buffer.
    void ExpectBox(size_t index, const std::string& expected)
    {
        // The assertion leaves only this helper, not the calling test, but it does keep the next
        // line from reading past the end of the boxes.
        ASSERT_LT(index, boxes.size());
        EXPECT_EQ(expected.substr(0, kShown), boxes[index].text);
    }
};

// The first text is 10 characters of format specifiers; the second starts with the same ones and
// is 10,010 characters long, to test formatting and length together.
std::vector<std::string> OutsideTexts()
{
    return { "%n%s%x%p%d", "%n%s%x%p%d" + std::string(10000, 'A') };
}
}

TEST_F(SafeForms, EveryOptionAndWord)
{
    for (const std::string& v : OutsideTexts()) {
        // Names the failing text by its length, 10 or 10010, instead of printing it.
        SCOPED_TRACE(v.size());
        AnswerBoxes({});
        // Cleared first, so that the non-null check below shows that this run stored the path.
        g_pszLogPath = nullptr;
        EXPECT_EQ(STATUS_FAILURE, RunEngine({ "-log", v, "-inf", v, "install" }));
        ASSERT_NE(nullptr, g_pszLogPath);
        EXPECT_EQ(v, g_pszLogPath) << "the log path is kept whole";
        ASSERT_EQ(2u, boxes.size());
        // Only the start is compared, since the long text is cut by the message buffer; for the
        // short text, substr gives all 10 characters.
        EXPECT_EQ(0u, boxes[0].text.find("Failed opening INF file " + v.substr(0, 100)));
        EXPECT_LE(boxes[0].text.size(), kShown);
        ExpectBox(1, "Failed trying to install the driver\n");

        AnswerBoxes({});
        EXPECT_EQ(STATUS_FAILURE, RunEngine({ "-name", v, "-file", v, "-startup", "boot", "start" }));
        ExpectBox(0, "Error opening the service " + v + ": " + ErrorText(ERROR_SERVICE_DOES_NOT_EXIST).c_str() + "\n");

        AnswerBoxes({});
        // The reply to a bad startup value is a fixed text that does not repeat the value.
        EXPECT_EQ(STATUS_FAILURE, RunEngine({ "-startup", v, "start" }));
        ExpectBox(0, "Please specify one of those values after the '-startup' option\n"
                     "  boot, system, automatic, demand, disabled\n");

        AnswerBoxes({});
        EXPECT_EQ(STATUS_FAILURE, RunEngine({ "-" + v, "start" }));
        ExpectBox(0, "unknown option -" + v + "\n");

        AnswerBoxes({});
        // A stray word is reported in the first box and the run goes on: the second box shows that
        // START, in capitals, was still carried out as an action.
        EXPECT_EQ(STATUS_FAILURE, RunEngine({ "-name", "svc", v, "START" }));
        ExpectBox(0, "Invalid parameter " + v + "\n");
        ExpectBox(1, std::string("Error opening the service svc: ") + ErrorText(ERROR_SERVICE_DOES_NOT_EXIST).c_str() + "\n");

        AnswerBoxes({});
        FakeWindowsCode(2);
        EXPECT_EQ(STATUS_FAILURE, RunEngine({ "-vxd", "-name", v, "-file", v, "stop" }));
        ExpectBox(0, "Initializing driver failed\n");
        // Back to the value from SetUp, because the next pass of the loop relies on it.
        FakeWindowsCode(14);

        // The program name fills the usage text twice.
        AnswerBoxes({});
        // argv needs writable characters, hence the copy.
        std::string program = v;
        char* argv[] = { &program[0], nullptr };
        EXPECT_EQ(STATUS_SUCCESS, RunEngineMain(1, argv));
        ASSERT_EQ(1u, boxes.size());
        const std::string usage = boxes[0].text;
        EXPECT_LE(usage.size(), kShown);
        EXPECT_NE(std::string::npos, usage.find("\n" + v.substr(0, 50)));
        g_pszLogPath = nullptr;
    }
}

TEST_F(SafeForms, DriverPaths)
{
    for (const std::string& v : OutsideTexts()) {
        CDriverNT4 nt4(v.c_str(), v.c_str(), 0);
        EXPECT_EQ("\\SystemRoot\\System32\\drivers\\" + v + ".SYS", nt4.m_sPath.c_str());
        CDriverVXD vxd(v.c_str(), v.c_str(), 0);
        const std::string path = vxd.m_sPath.c_str();
        // 11 is the length of "\Vmm32\" (7) plus ".VXD" (4), so the substring is exactly the tail
        // to compare; the folder in front of it is not checked.
        EXPECT_EQ("\\Vmm32\\" + v + ".VXD", path.substr(path.size() - v.size() - 11));
    }
}

TEST_F(SafeForms, TheErrorTextKeepsOutsideTextsWhole)
{
    for (const std::string& v : OutsideTexts()) {
        // Emptied on each pass, since the two appends below are compared with the whole error
        // text.
        g_strEngineError = "";
        AppendEngineError("Error finding the device %s: %s\n", v.c_str(), "text");
        AppendEngineError("Timeout expired for removing device %s\n", v.c_str());
        EXPECT_EQ("Error finding the device " + v + ": text\nTimeout expired for removing device " + v + "\n",
                  GetEngineErrorText().c_str());
        ReportError("%s", GetEngineErrorText().c_str());
    }
    // One box per text. The second error text holds the long text twice, over 20,000 characters,
    // so its box is filled to the last usable character.
    EXPECT_EQ(2u, boxes.size());
    EXPECT_EQ(kShown, boxes[1].text.size());
}
