// The run texts: one table per language with the same identifiers, the
// product words kept, the bytes in each table's code page, the lookup by the
// current language, and none of them a message of the message tables.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/run_texts.h"
#include "table_view.h"

namespace {

struct NamedRunTable {
    const char* name;
    unsigned short language;
    const CatalogueRecord* table;
};

const NamedRunTable kRunTables[] = {
    {"English", LangEnglish, g_RunEnglish},
    {"Italian", LangItalian, g_RunItalian},
    {"Dutch", LangDutch, g_RunDutch},
    {"Chinese", LangChinese, g_RunChinese},
};

std::string RunTableName(const testing::TestParamInfo<NamedRunTable>& info)
{
    return info.param.name;
}

class EveryRunTable : public testing::TestWithParam<NamedRunTable> {};

TEST_P(EveryRunTable, HoldsTheRestartTextThenTheEndRecordAndIsReadInItsLanguage)
{
    const CatalogueRecord* table = GetParam().table;
    ASSERT_EQ(TxtRestartBeforePlugIn, table[0].id);
    EXPECT_EQ(0xFFFF, table[1].id);
    const std::string text = RecordText(table[0]);
    ASSERT_FALSE(text.empty());
    for (size_t i = text.size(); i < sizeof table[0].text; ++i) ASSERT_EQ('\0', table[0].text[i]) << "byte " << i;
    // One line: it stands on the status line and beside the finishing panel's icon.
    EXPECT_EQ(std::string::npos, text.find_first_of("\r\n"));
    EXPECT_NE(std::string::npos, text.find("Windows"));
    EXPECT_NE(std::string::npos, text.find("Vexo"));

    SelectLanguage(true);
    EXPECT_EQ(table, GetRunTable(GetParam().language));
    EXPECT_EQ("NO STRING... ", TableText(table, 402));
}

INSTANTIATE_TEST_SUITE_P(Run, EveryRunTable, testing::ValuesIn(kRunTables), RunTableName);

TEST(RunTexts, LookedUpInTheCurrentLanguageAndApartFromTheMessages)
{
    SelectLanguage(true);
    EXPECT_EQ("Restart Windows before you plug the Vexo device in.", GetRunText(TxtRestartBeforePlugIn));
    EXPECT_EQ("NO STRING... ", GetMessageText(TxtRestartBeforePlugIn));
    for (unsigned short code : {LangGerman, LangSpanish, LangFrench, LangJapanese, LangChineseTrad, LangChineseHK})
        EXPECT_EQ(g_RunEnglish, GetRunTable(code)) << code;
}

// The stored bytes, not the compiler's reading of the sources.
TEST(RunTexts, StoredInTheCodePageOfTheirLanguage)
{
    EXPECT_EQ("Start Windows opnieuw v\xF3\xF3r u het Vexo apparaat aansluit.", RecordText(g_RunDutch[0]));
    // 请先重新启动 Windows，再将 Vexo 设备连接到 USB。
    EXPECT_EQ("\xC7\xEB\xCF\xC8\xD6\xD8\xD0\xC2\xC6\xF4\xB6\xAF Windows\xA3\xAC\xD4\xD9\xBD\xAB Vexo "
              "\xC9\xE8\xB1\xB8\xC1\xAC\xBD\xD3\xB5\xBD USB\xA1\xA3",
              RecordText(g_RunChinese[0]));
    wchar_t wide[256];
    const std::string chinese = RecordText(g_RunChinese[0]);
    SetLastError(0xdeadbeef);
    EXPECT_GT(MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, chinese.data(), int(chinese.size()), wide, 256), 0)
        << GetLastError();
}

}  // namespace
