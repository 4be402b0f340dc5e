// The standard command-line parse recognises the embedding and automation switches.
#include <gtest/gtest.h>
#include "framework/app.h"

TEST(CommandLine, EmbeddingAndAutomationSwitches)
{
    struct Case { const char* param; bool flag; bool embedded; bool automated; };
    const Case cases[] = {
        { "Embedding", true, true, false },
        { "embedding", true, true, false },
        { "Automation", true, false, true },
        { "ENGLISH", false, false, false },
        { "Other", true, false, false },
    };
    for (const Case& c : cases) {
        CCommandLineInfo info;
        info.ParseParam(c.param, c.flag);
        EXPECT_EQ(c.embedded, info.m_bRunEmbedded) << c.param;
        EXPECT_EQ(c.automated, info.m_bRunAutomated) << c.param;
    }
}

TEST(CommandLine, ParsesAWholeCommandLine)
{
    struct Case { const wchar_t* line; bool embedded; bool automated; };
    const Case cases[] = {
        { L"\"C:\\Program Files\\Korvel.exe\" /Embedding", true, false },
        { L"C:\\Korvel.exe -Automation", false, true },
        { L"C:\\Korvel.exe ENGLISH", false, false },
        { L"C:\\Korvel.exe", false, false },
    };
    CWinApp app;
    for (const Case& c : cases) {
        CCommandLineInfo info;
        app.ParseCommandLine(info, c.line);
        EXPECT_EQ(c.embedded, info.m_bRunEmbedded);
        EXPECT_EQ(c.automated, info.m_bRunAutomated);
    }
}
