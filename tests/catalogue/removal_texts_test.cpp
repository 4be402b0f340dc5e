// The removal texts: a table per language with the same identifiers and line
// breaks, the product words kept, the bytes in each table's code page, the
// lookup by the current language; and the message tables left as they were.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/removal_texts.h"
#include "table_view.h"

namespace {

// Checks the four removal tables: a parameterised suite runs the same three tests on each, and
// plain tests cover the fallback to English, the lookup in the current language and the stored
// bytes. The rows of kRemovalTables feed the suite, and their names end up in the test names.
// English is the model: for each of its records the one with the same identifier is fetched from
// the table under test, and line breaks, product words and final blank are compared. In the
// English run the table is compared with itself.
struct NamedTable {
    const char* name;
    unsigned short language;
    const CatalogueRecord* table;
};

const NamedTable kRemovalTables[] = {
    {"English", LangEnglish, g_RemovalEnglish},
    {"Italian", LangItalian, g_RemovalItalian},
    {"Dutch", LangDutch, g_RemovalDutch},
    {"Chinese", LangChinese, g_RemovalChinese},
};

// An absent identifier yields a marker instead of a null dereference, so the comparison fails with
// a readable value.
std::string TextOf(const CatalogueRecord* table, unsigned short id)
{
    const CatalogueRecord* record = FindRecord(table, id);
    return record ? RecordText(*record) : "<missing>";
}

// GoogleTest appends the result to the test name, so the names must be unique and free of blanks
// and punctuation.
std::string TableName(const testing::TestParamInfo<NamedTable>& info)
{
    return info.param.name;
}

// Keeps CR and LF and puts one blank for the text that follows a break. "a\r\nb\r\n" becomes "\r\n
// \r\n", while "a\r\n\r\n" becomes "\r\n\r\n". Text before the first break leaves no mark; text
// after the last one leaves a final blank, so "a\r\nb" and "a\r\n" differ.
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

class EveryRemovalTable : public testing::TestWithParam<NamedTable> {};

TEST_P(EveryRemovalTable, HoldsTheTwelveIdentifiersInOrderThenTheEndRecord)
{
    const CatalogueRecord* table = GetParam().table;
    for (unsigned short i = 0; i < 12; ++i)
        ASSERT_EQ(301 + i, table[i].id) << "record " << i;
    EXPECT_EQ(0xFFFF, table[12].id);
    for (const CatalogueRecord* record = table; record->id != 0xFFFF; ++record) {
        const size_t length = strnlen(record->text, sizeof record->text);
        ASSERT_LT(0u, length) << record->id;
        for (size_t i = length; i < sizeof record->text; ++i)
            ASSERT_EQ('\0', record->text[i]) << "text " << record->id << " byte " << i;
    }
}

TEST_P(EveryRemovalTable, BreaksLinesLikeEnglishAndKeepsTheProductWords)
{
    for (const CatalogueRecord* english = g_RemovalEnglish; english->id != 0xFFFF; ++english) {
        const CatalogueRecord* translated = FindRecord(GetParam().table, english->id);
        ASSERT_NE(nullptr, translated) << english->id;
        // Neither string may be empty, because back() is called on both below.
        const std::string source = RecordText(*english), text = RecordText(*translated);
        EXPECT_EQ(LineBreaks(source), LineBreaks(text)) << "text " << english->id;
        // The blank in the second word matters: "Vexo-USB driver" does not contain "Vexo ", so the
        // name standing alone is looked for separately.
        for (const char* word : {"Vexo-USB", "Vexo "}) {
            if (source.find(word) != std::string::npos) {
                EXPECT_NE(std::string::npos, text.find(word)) << "text " << english->id << ": " << word;
            }
        }
        // Texts that a name follows end in a blank, in every language.
        EXPECT_EQ(source.back() == ' ', text.back() == ' ') << "text " << english->id;
    }
}

TEST_P(EveryRemovalTable, IsReadInItsLanguage)
{
    SelectLanguage(true);
    EXPECT_EQ(GetParam().table, GetRemovalTable(GetParam().language));
    EXPECT_EQ("NO STRING... ", TableText(GetParam().table, 313));
    EXPECT_EQ("NO STRING... ", TableText(GetParam().table, 101));
}

// Three tests on four tables give twelve, with names such as
// Removal/EveryRemovalTable.IsReadInItsLanguage/Dutch.
INSTANTIATE_TEST_SUITE_P(Removal, EveryRemovalTable, testing::ValuesIn(kRemovalTables), TableName);

TEST(RemovalTexts, CodesWithoutATableReadEnglish)
{
    for (unsigned short code : {LangGerman, LangSpanish, LangFrench, LangJapanese, LangChineseTrad, LangChineseHK})
        EXPECT_EQ(g_RemovalEnglish, GetRemovalTable(code)) << code;
}

TEST(RemovalTexts, LookedUpInTheCurrentLanguageAndApartFromTheMessages)
{
    SelectLanguage(true);
    EXPECT_EQ("  Remove   Vexo-USB driver   from:", GetRemovalText(TxtRemoveFrom));
    EXPECT_EQ("NO STRING... ", GetRemovalText(125));
    // The message tables keep their identifiers: none of the removal's is a message.
    for (unsigned short id = TxtRemovalQuestion; id <= TxtKeptForRetry; ++id)
        EXPECT_EQ("NO STRING... ", GetMessageText(id)) << id;
}

// The stored bytes, not the compiler's reading of the sources: Windows-1252
// letters in the Western tables, GBK in the Chinese one.
TEST(RemovalTexts, StoredInTheCodePageOfTheirLanguage)
{
    // A hex escape swallows all hex digits after it. The colon ends \xE0 here and the n ends \xEF
    // below; a letter from a to f in that place would need a split literal.
    EXPECT_EQ("  Rimuovi da Programmi e funzionalit\xE0: ", TextOf(g_RemovalItalian, TxtRemoveEntry));
    EXPECT_EQ("Er is geen  Vexo-USB driver  ge\xEFnstalleerd: er is niets te verwijderen.\r\n",
              TextOf(g_RemovalDutch, TxtNothingToRemove));
    // 卸载驱动程序失败。
    EXPECT_EQ("\xD0\xB6\xD4\xD8\xC7\xFD\xB6\xAF\xB3\xCC\xD0\xF2\xCA\xA7\xB0\xDC\xA1\xA3",
              TextOf(g_RemovalChinese, TxtRemovalFailed));
    // 从“程序和功能”中删除：
    EXPECT_NE(std::string::npos, TextOf(g_RemovalChinese, TxtRemoveEntry)
                                     .find("\xA1\xB0\xB3\xCC\xD0\xF2\xBA\xCD\xB9\xA6\xC4\xDC\xA1\xB1"));
    for (const CatalogueRecord* table : {g_RemovalEnglish, g_RemovalItalian, g_RemovalDutch}) {
        for (const CatalogueRecord* record = table; record->id != 0xFFFF; ++record) {
            for (unsigned char c : RecordText(*record)) {
                if (c >= 0x80) {
                    // An à stored as UTF-8 would be C3 A0, and A0 fails here; in Windows-1252 it
                    // is the single byte E0, which passes.
                    EXPECT_TRUE(c >= 0xC0 && c != 0xD7 && c != 0xF7) << record->id << " byte " << int(c);
                }
            }
        }
    }
    for (const CatalogueRecord* record = g_RemovalChinese; record->id != 0xFFFF; ++record) {
        const std::string text = RecordText(*record);
        wchar_t wide[256];
        SetLastError(0xdeadbeef);
        const int length = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), wide, 256);
        ASSERT_GT(length, 0) << "text " << record->id << " error " << GetLastError();
        char back[256];
        // Converting back catches bytes that decode but are not the code page's own encoding of
        // the character. A failed call returns 0 and gives an empty string, which cannot equal the
        // non-empty text.
        const int backLength = WideCharToMultiByte(936, 0, wide, length, back, sizeof back, nullptr, nullptr);
        EXPECT_EQ(text, std::string(back, backLength > 0 ? backLength : 0)) << "text " << record->id;
    }
}

}  // namespace
