// The texts about what this PC cannot take: a table per language with the
// same identifiers and line breaks, the product words kept, the bytes in each
// table's code page, the lookup by the current language, apart from the
// message and removal tables.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/platform_texts.h"
#include "catalogue/removal_texts.h"
#include "catalogue/signature_texts.h"
#include "table_view.h"

namespace {

struct NamedTable {
    const char* name;
    unsigned short language;
    const CatalogueRecord* table;
};

const NamedTable kPlatformTables[] = {
    {"English", LangEnglish, g_PlatformEnglish},
    {"Italian", LangItalian, g_PlatformItalian},
    {"Dutch", LangDutch, g_PlatformDutch},
    {"Chinese", LangChinese, g_PlatformChinese},
};

std::string TableName(const testing::TestParamInfo<NamedTable>& info)
{
    return info.param.name;
}

std::string TextOf(const CatalogueRecord* table, unsigned short id)
{
    const CatalogueRecord* record = FindRecord(table, id);
    return record ? RecordText(*record) : "<missing>";
}

std::string LineBreaks(const std::string& text)
{
    std::string breaks;
    for (char c : text) {
        if (c == '\r' || c == '\n')
            breaks += c;
        else if (!breaks.empty() && breaks.back() != ' ')
            breaks += ' ';
    }
    return breaks;
}

class EveryPlatformTable : public testing::TestWithParam<NamedTable> {};

TEST_P(EveryPlatformTable, HoldsTheEnglishIdentifiersWithTheirLineBreaksAndProductWords)
{
    const CatalogueRecord* table = GetParam().table;
    size_t count = 0;
    for (const CatalogueRecord* english = g_PlatformEnglish; english->id != 0xFFFF; ++english, ++count) {
        ASSERT_EQ(english->id, table[count].id) << "record " << count;
        const std::string source = RecordText(*english), text = RecordText(table[count]);
        EXPECT_EQ(LineBreaks(source), LineBreaks(text)) << "text " << english->id;
        for (const char* word : {"Vexo-USB", "ARM64"}) {
            if (source.find(word) != std::string::npos) {
                EXPECT_NE(std::string::npos, text.find(word)) << "text " << english->id << ": " << word;
            }
        }
        for (size_t i = strnlen(table[count].text, sizeof table[count].text); i < sizeof table[count].text; ++i)
            ASSERT_EQ('\0', table[count].text[i]) << "text " << english->id << " byte " << i;
    }
    EXPECT_LT(0u, count);
    EXPECT_EQ(0xFFFF, table[count].id);
}

TEST_P(EveryPlatformTable, IsReadInItsLanguageAndApartFromTheOtherTables)
{
    EXPECT_EQ(GetParam().table, GetPlatformTable(GetParam().language));
    EXPECT_EQ("NO STRING... ", TableText(GetParam().table, 101));
    EXPECT_EQ("NO STRING... ", TableText(GetParam().table, 301));
    EXPECT_EQ("NO STRING... ", TableText(GetLanguageTable(GetParam().language), TxtNoPackageForProcessor));
    EXPECT_EQ("NO STRING... ", TableText(GetRemovalTable(GetParam().language), TxtNoPackageForProcessor));
    EXPECT_EQ("NO STRING... ", TableText(GetParam().table, TxtNotSignedForWindows));
}

INSTANTIATE_TEST_SUITE_P(Platform, EveryPlatformTable, testing::ValuesIn(kPlatformTables), TableName);

TEST(PlatformTexts, CodesWithoutATableReadEnglish)
{
    for (unsigned short code : {LangGerman, LangSpanish, LangFrench, LangJapanese, LangChineseTrad, LangChineseHK})
        EXPECT_EQ(g_PlatformEnglish, GetPlatformTable(code)) << code;
    SelectLanguage(true);
    EXPECT_EQ(TextOf(g_PlatformEnglish, TxtNoPackageForProcessor), GetPlatformText(TxtNoPackageForProcessor));
}

// The stored bytes, not the compiler's reading of the sources.
TEST(PlatformTexts, StoredInTheCodePageOfTheirLanguage)
{
    // "può" and "è" in Windows-1252.
    EXPECT_NE(std::string::npos, TextOf(g_PlatformItalian, TxtNoPackageForProcessor).find("pu\xF2 funzionare"));
    EXPECT_NE(std::string::npos, TextOf(g_PlatformItalian, TxtNoPackageForProcessor).find("Nulla \xE8 stato"));
    // 处理器 (processor) and 未做任何更改 (nothing has been changed) in GBK.
    const std::string chinese = TextOf(g_PlatformChinese, TxtNoPackageForProcessor);
    EXPECT_NE(std::string::npos, chinese.find("\xB4\xA6\xC0\xED\xC6\xF7"));
    EXPECT_NE(std::string::npos, chinese.find("\xCE\xB4\xD7\xF6\xC8\xCE\xBA\xCE\xB8\xFC\xB8\xC4"));
    for (const CatalogueRecord* table : {g_PlatformEnglish, g_PlatformItalian, g_PlatformDutch}) {
        for (const CatalogueRecord* record = table; record->id != 0xFFFF; ++record) {
            for (unsigned char c : RecordText(*record)) {
                if (c >= 0x80) {
                    EXPECT_TRUE(c >= 0xC0 && c != 0xD7 && c != 0xF7) << record->id << " byte " << int(c);
                }
            }
        }
    }
    for (const CatalogueRecord* record = g_PlatformChinese; record->id != 0xFFFF; ++record) {
        const std::string text = RecordText(*record);
        wchar_t wide[256];
        SetLastError(0xdeadbeef);
        const int length = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), wide, 256);
        ASSERT_GT(length, 0) << "text " << record->id << " error " << GetLastError();
        char back[256];
        const int backLength = WideCharToMultiByte(936, 0, wide, length, back, sizeof back, nullptr, nullptr);
        EXPECT_EQ(text, std::string(back, backLength > 0 ? backLength : 0)) << "text " << record->id;
    }
}

}  // namespace
