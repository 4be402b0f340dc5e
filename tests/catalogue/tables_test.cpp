// What every language table must share with the English one: identifiers, record layout,
// line breaks, product words and the code page its bytes are in.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "table_view.h"

namespace {

// Runs structural checks on the message tables through two parameterised suites: one takes all
// four tables and checks identifiers, padding and a few fixed texts, the other holds the three
// translations against English record by record. Two plain tests then look at the bytes: high
// bytes in the Western tables must be Windows-1252 letters, and the Chinese texts must survive
// conversion from code page 936 and back. Most loops walk a table until identifier 0xFFFF, so they
// depend on the end record being there.
struct NamedTable {
    const char* name;
    const CatalogueRecord* table;
};

const NamedTable kAllTables[] = {
    {"English", g_MsgEnglish},
    {"Italian", g_MsgItalian},
    {"Dutch", g_MsgDutch},
    {"Chinese", g_MsgChinese},
};
// English is left out, as comparing it with itself would prove nothing.
const NamedTable kTranslations[] = {
    {"Italian", g_MsgItalian},
    {"Dutch", g_MsgDutch},
    {"Chinese", g_MsgChinese},
};

std::string TableName(const testing::TestParamInfo<NamedTable>& info)
{
    return info.param.name;
}

// Builds the list by rule and not from one of the tables, so all four are measured against the
// same independent sequence. 164 and 165 are the unused numbers.
std::vector<unsigned short> CatalogueIds()
{
    std::vector<unsigned short> ids;
    for (unsigned short id = 101; id <= 202; ++id) {
        if (id != 164 && id != 165)
            ids.push_back(id);
    }
    return ids;
}

// The runs of CR and LF characters, in order: "\r\n\r\n" and "\r\n" + "\r\n" differ.
std::vector<std::string> LineBreakRuns(const std::string& text)
{
    std::vector<std::string> runs;
    std::string run;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            // The first ordinary character after a break closes the run; with no run open it adds
            // nothing. "a\r\n\r\nb\nc" gives two runs, "\r\n\r\n" and "\n".
            run += c;
        } else if (!run.empty()) {
            runs.push_back(run);
            run.clear();
        }
    }
    // A text that ends in a break has no later character to close its run. "  Installing
    // files:\r\n" gets its single run only here.
    if (!run.empty())
        runs.push_back(run);
    return runs;
}

class EveryTable : public testing::TestWithParam<NamedTable> {};

TEST_P(EveryTable, HoldsTheHundredIdentifiersInOrderThenTheEndRecord)
{
    const CatalogueRecord* table = GetParam().table;
    const std::vector<unsigned short> ids = CatalogueIds();
    // Confirms the helper's own result first, since its size serves as the index of the end record
    // below.
    ASSERT_EQ(100u, ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        ASSERT_EQ(ids[i], table[i].id) << "record " << i;
    EXPECT_EQ(0xFFFF, table[ids.size()].id);
}

TEST_P(EveryTable, EveryTextIsTerminatedAndZeroPadded)
{
    for (const CatalogueRecord* record = GetParam().table; record->id != 0xFFFF; ++record) {
        const size_t length = strnlen(record->text, sizeof record->text);
        ASSERT_LT(length, sizeof record->text) << "message " << record->id;
        // Checks the rest of the array behind the terminator too, so no remains of a longer text
        // can sit there unseen.
        for (size_t i = length; i < sizeof record->text; ++i)
            ASSERT_EQ('\0', record->text[i]) << "message " << record->id << " byte " << i;
    }
}

TEST_P(EveryTable, KeepsTheEmptyAndTheNumberedTexts)
{
    const CatalogueRecord* table = GetParam().table;
    for (unsigned short id : {188, 189}) {
        // FindRecord tells a missing record (null) from an empty one, which a comparison of texts
        // alone could not.
        const CatalogueRecord* record = FindRecord(table, id);
        ASSERT_NE(nullptr, record) << id;
        EXPECT_EQ("", RecordText(*record)) << id;
    }
    // This text is the same in all the tables, so a translated version would fail.
    const CatalogueRecord* numbered = FindRecord(table, 159);
    ASSERT_NE(nullptr, numbered);
    EXPECT_EQ("   159  NO STRING...\r\n", RecordText(*numbered));
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryTable, testing::ValuesIn(kAllTables), TableName);

class EveryTranslation : public testing::TestWithParam<NamedTable> {};

TEST_P(EveryTranslation, BreaksLinesExactlyLikeEnglish)
{
    for (const CatalogueRecord* english = g_MsgEnglish; english->id != 0xFFFF; ++english) {
        // Fetched by identifier and not by position, so one missing record is reported under its
        // own number.
        const CatalogueRecord* translated = FindRecord(GetParam().table, english->id);
        ASSERT_NE(nullptr, translated) << english->id;
        EXPECT_EQ(LineBreakRuns(RecordText(*english)), LineBreakRuns(RecordText(*translated)))
            << "message " << english->id;
    }
}

TEST_P(EveryTranslation, KeepsTheProductWords)
{
    // Some words contain others: a text with "Vexo_USB_2008" is also searched for "Vexo_USB".
    // Version and VID are separate entries, so "10.01/5F3C" requires both but not the slash
    // between them.
    const char* const words[] = {"Vexo-USB", "Vexo_USB", "Vexo_USB_2008", "Vexo_Portinst",
                                 "Colvane 2", "5F3C", "DATA-KEY", "10.01", "10.02"};
    for (const CatalogueRecord* english = g_MsgEnglish; english->id != 0xFFFF; ++english) {
        const CatalogueRecord* translated = FindRecord(GetParam().table, english->id);
        ASSERT_NE(nullptr, translated) << english->id;
        const std::string source = RecordText(*english);
        const std::string text = RecordText(*translated);
        for (const char* word : words) {
            // A word is demanded only where the English text has it, and upper and lower case must
            // match.
            if (source.find(word) != std::string::npos) {
                EXPECT_NE(std::string::npos, text.find(word)) << "message " << english->id << ": " << word;
            }
        }
    }
}

// The prefix may be the same as above because the suite names differ. Two tests on three tables
// give six.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryTranslation, testing::ValuesIn(kTranslations), TableName);

// Windows-1252 keeps the accented letters of Italian and Dutch in 0xC0-0xFF (without the
// multiplication and division signs); a UTF-8 text would show its continuation bytes
// 0x80-0xBF here.
bool IsWindows1252Letter(unsigned char c)
{
    return c >= 0xC0 && c != 0xD7 && c != 0xF7;
}

TEST(WesternTables, HoldWindows1252LettersOnly)
{
    for (const NamedTable& named : {NamedTable{"English", g_MsgEnglish}, NamedTable{"Italian", g_MsgItalian},
                                    NamedTable{"Dutch", g_MsgDutch}}) {
        for (const CatalogueRecord* record = named.table; record->id != 0xFFFF; ++record) {
            // The loop variable must be unsigned: where plain char is signed, a byte such as 0xE0
            // would be negative and slip past the comparison with 0x80.
            for (unsigned char c : RecordText(*record)) {
                if (c >= 0x80) {
                    EXPECT_TRUE(IsWindows1252Letter(c))
                        << named.name << " message " << record->id << " byte 0x" << std::hex << int(c);
                }
            }
        }
    }
}

TEST(ChineseTable, IsWellFormedGbk)
{
    for (const CatalogueRecord* record = g_MsgChinese; record->id != 0xFFFF; ++record) {
        const std::string text = RecordText(*record);
        // MultiByteToWideChar returns 0 for a length of zero, so the empty texts 188 and 189 would
        // fail the assertion below.
        if (text.empty())
            continue;
        wchar_t wide[256];
        // Presets a recognisable value, so the number printed on failure shows whether the
        // conversion set an error itself.
        SetLastError(0xdeadbeef);
        // MB_ERR_INVALID_CHARS makes a malformed sequence fail with 0 where it would otherwise be
        // replaced. The length is passed explicitly, so no terminator is converted or counted.
        const int wideLength = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, text.data(), int(text.size()),
                                                   wide, 256);
        ASSERT_GT(wideLength, 0) << "message " << record->id << " error " << GetLastError();
        char back[256];
        const int backLength = WideCharToMultiByte(936, 0, wide, wideLength, back, sizeof back, nullptr, nullptr);
        EXPECT_EQ(text, std::string(back, backLength > 0 ? backLength : 0)) << "message " << record->id;
    }
}

}  // namespace
