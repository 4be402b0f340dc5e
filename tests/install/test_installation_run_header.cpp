// The START header of the installation log: the log path, the shared path
// pointer and the three header lines handed to the sink.
#include <gtest/gtest.h>
#include <cstring>
#include <regex>
#include <string>
#include "platform/log_sink.h"
#include "support/recording_log_sink.h"
#include "ui/korvel_dlg.h"

namespace {

// Noon UTC, so the local date is the same in every time zone from UTC-11 to UTC+11.
const std::time_t kMonday14Feb2011 = 1297684800;
const std::time_t kMonday7Feb2011 = 1297080000;

class StartHeader : public ::testing::Test {
protected:
    void SetUp() override
    {
        LogLines().clear();
        dlg.m_strAppDir = "C:\\TOOLS\\SETUP";
        dlg.m_strLogName = "Vexo_USBins2008.txt";
        dlg.m_strWinName = "Windows XP";
        std::strcpy(dlg.m_szWindowsDir, "C:\\WINDOWS");
    }
    CKorvelDlg dlg;
};

TEST_F(StartHeader, LogPathAndHeaderLines)
{
    dlg.LogStartHeader(kMonday14Feb2011);

    EXPECT_STREQ("C:\\TOOLS\\SETUP\\Vexo_USBins2008.txt", dlg.m_szLogPath);
    EXPECT_EQ(dlg.m_szLogPath, g_pszLogPath);
    ASSERT_EQ(3u, LogLines().size());
    EXPECT_TRUE(std::regex_match(LogLines()[0], std::regex("\r\n\r\n\r\n#########   USB  DRIVER  log from "
                                                           "Mon Feb 14 [0-2][0-9]:[0-5][0-9]:[0-5][0-9] 2011\n\r\n")))
        << LogLines()[0];
    EXPECT_EQ("Detected Operating System: Windows XP\n", LogLines()[1]);
    EXPECT_EQ("Windows Directory: C:\\WINDOWS\n", LogLines()[2]);
}

TEST_F(StartHeader, DayOfMonthIsRightAlignedInTwoPositions)
{
    dlg.LogStartHeader(kMonday7Feb2011);
    ASSERT_EQ(3u, LogLines().size());
    EXPECT_TRUE(std::regex_search(LogLines()[0], std::regex("log from Mon Feb  7 [0-2][0-9]:[0-5][0-9]:[0-5][0-9] 2011\n")))
        << LogLines()[0];
}

TEST_F(StartHeader, LongTextsAreCutToTheirBuffers)
{
    dlg.m_strAppDir = "C:\\" + std::string(300, 'A');
    dlg.m_strWinName = std::string(600, 'W');
    dlg.LogStartHeader(kMonday14Feb2011);

    EXPECT_EQ(255u, std::strlen(dlg.m_szLogPath));
    EXPECT_EQ(0, std::strncmp(dlg.m_szLogPath, dlg.m_strAppDir.c_str(), 255));
    ASSERT_EQ(3u, LogLines().size());
    EXPECT_EQ(511u, LogLines()[1].size());
    EXPECT_EQ("Detected Operating System: " + std::string(511 - 27, 'W'), LogLines()[1]);
}

} // namespace
