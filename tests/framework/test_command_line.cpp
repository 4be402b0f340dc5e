// The standard command-line parse recognises the embedding and automation switches.
#include <gtest/gtest.h>
#include "framework/app.h"

TEST(CommandLine, EmbeddingAndAutomationSwitches)
{
    // The flag tells ParseParam whether the word was a switch: "Other" comes as an unknown switch
    // and "ENGLISH" as a plain word, and neither may set a mode.
    struct Case { const char* param; bool flag; bool embedded; bool automated; };
    const Case cases[] = {
        { "Embedding", true, true, false },
        { "embedding", true, true, false },
        { "Automation", true, false, true },
        { "ENGLISH", false, false, false },
        { "Other", true, false, false },
    };
    for (const Case& c : cases) {
        // A new object for each case, so that a mode set by one cannot carry over to the next.
        CCommandLineInfo info;
        info.ParseParam(c.param, c.flag);
        EXPECT_EQ(c.embedded, info.m_bRunEmbedded) << c.param;
        EXPECT_EQ(c.automated, info.m_bRunAutomated) << c.param;
    }
}

// Both "/" and "-" introduce a switch, and a quoted program path with a space in it must not upset
// what follows.
TEST(CommandLine, ParsesAWholeCommandLine)
{
    struct Case { const char* line; bool embedded; bool automated; };
    const Case cases[] = {
        { "\"C:\\Program Files\\Korvel.exe\" /Embedding", true, false },
        { "C:\\Korvel.exe -Automation", false, true },
        { "C:\\Korvel.exe ENGLISH", false, false },
        { "C:\\Korvel.exe", false, false },
    };
    CWinApp app;
    for (const Case& c : cases) {
        CCommandLineInfo info;
        app.ParseCommandLine(info, c.line);
        EXPECT_EQ(c.embedded, info.m_bRunEmbedded);
        EXPECT_EQ(c.automated, info.m_bRunAutomated);
    }
}

TEST(CommandLine, SplitsLikeTheRuntime)
{
    struct Case { const char* line; std::vector<std::string> args; };
    const Case cases[] = {
        { "", {} },
        { "a.exe", { "a.exe" } },
        { "  \"C:\\My Tools\\a.exe\"   /Embedding  x", { "C:\\My Tools\\a.exe", "/Embedding", "x" } },
        { "a.exe \"two words\" \\\"q\\\" c:\\dir\\", { "a.exe", "two words", "\"q\"", "c:\\dir\\" } },
        { "a.exe \"\"", { "a.exe", "" } },
    };
    for (const Case& c : cases) EXPECT_EQ(c.args, SplitCommandLine(c.line)) << c.line;
}
