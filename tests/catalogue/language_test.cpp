// Language selection and lookup, with the system default locale answered through the seam so
// that locales Wine cannot produce (sort identifiers, unknown languages) can be tried.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "catalogue/catalogue.h"
#include "framework/seam.h"
#include "support/seam_guard.h"
#include "table_view.h"

namespace {

// Feeds chosen locale identifiers to the language selection: this variable is what the fake system
// call returns, and the fixture places that fake in g_Win before each of its tests. A test sets
// the variable, calls SelectLanguage and then reads the current language, the table and the texts,
// which depend on that last selection. The selection outlives a test, so the fixture forces
// English at the end. The last test needs no locale, as it maps language codes straight to tables.
LCID g_systemLcid;

// WINAPI has to stay: the fake is called through a pointer of the system function's type, and on
// 32-bit x86 a different calling convention would upset the stack.
LCID WINAPI FakeSystemDefaultLcid()
{
    return g_systemLcid;
}

class LanguageSelection : public testing::Test {
protected:
    void SetUp() override { g_Win.GetSystemDefaultLCID = FakeSystemDefaultLcid; }
    void TearDown() override { SelectLanguage(true); }
    // The locale must be in place before SelectLanguage, which consults it during the call unless
    // English is forced.
    static void RunOn(LCID lcid, bool forceEnglish)
    {
        g_systemLcid = lcid;
        SelectLanguage(forceEnglish);
    }

    // As a member it is built before SetUp and destroyed after TearDown, so its lifetime encloses
    // the replacement of the function pointer.
    SeamGuard m_seam;
};

// localeLanguage is the language the locale names, 0 if it names none known; current is the one in
// use after selection. They differ where no translation is kept: 0x0407 gives LangGerman, then
// LangEnglish.
struct LocaleCase {
    LCID lcid;
    unsigned short localeLanguage;
    unsigned short current;
    const CatalogueRecord* table;
};

const LocaleCase kLocaleCases[] = {
    {0x0410, LangItalian, LangItalian, g_MsgItalian},
    {0x0810, LangItalian, LangItalian, g_MsgItalian},
    {0x0413, LangDutch, LangDutch, g_MsgDutch},
    {0x0813, LangDutch, LangDutch, g_MsgDutch},
    {0x0804, LangChinese, LangChinese, g_MsgChinese},
    // Japanese keeps its code but reads English.
    {0x0411, LangJapanese, LangJapanese, g_MsgEnglish},
    {0x0407, LangGerman, LangEnglish, g_MsgEnglish},
    {0x0807, LangGerman, LangEnglish, g_MsgEnglish},
    {0x0C0A, LangSpanish, LangEnglish, g_MsgEnglish},
    {0x0403, LangSpanish, LangEnglish, g_MsgEnglish},
    {0x180C, LangFrench, LangEnglish, g_MsgEnglish},
    {0x0404, LangChineseTrad, LangEnglish, g_MsgEnglish},
    {0x0C04, LangChineseHK, LangEnglish, g_MsgEnglish},
    {0x0409, 0, LangEnglish, g_MsgEnglish},
    {0x0000, 0, LangEnglish, g_MsgEnglish},
    // The end record's identifier is no language.
    {0xFFFF, 0, LangEnglish, g_MsgEnglish},
    // Sort identifiers above the low word: German phone book, Chinese stroke order.
    {0x00010407, LangGerman, LangEnglish, g_MsgEnglish},
    {0x00020804, LangChinese, LangChinese, g_MsgChinese},
    {0x00050410, LangItalian, LangItalian, g_MsgItalian},
};

TEST_F(LanguageSelection, FollowsTheSystemDefaultLocale)
{
    for (const LocaleCase& c : kLocaleCases) {
        SCOPED_TRACE(testing::Message() << "LCID 0x" << std::hex << c.lcid);
        g_systemLcid = c.lcid;
        // Asked before SelectLanguage, so the answer must come from the locale and not from the
        // selection left by the previous row.
        EXPECT_EQ(c.localeLanguage, GetLocaleLanguage());
        SelectLanguage(false);
        EXPECT_EQ(c.current, GetCurrentLanguage());
        EXPECT_EQ(c.table, GetLanguageTable(GetCurrentLanguage()));
        // The dereference relies on 124 being present in each table listed in the cases.
        EXPECT_EQ(RecordText(*FindRecord(c.table, 124)), GetMessageText(124));
    }
}

TEST_F(LanguageSelection, ForcedEnglishWinsOverEveryLocale)
{
    for (const LocaleCase& c : kLocaleCases) {
        SCOPED_TRACE(testing::Message() << "LCID 0x" << std::hex << c.lcid);
        RunOn(c.lcid, true);
        EXPECT_EQ(LangEnglish, GetCurrentLanguage());
        EXPECT_EQ("EXIT", GetMessageText(124));
    }
}

TEST_F(LanguageSelection, LookupReadsTheTableOfTheCurrentLanguage)
{
    RunOn(0x0410, false);
    EXPECT_EQ("INIZIA", GetMessageText(125));
    RunOn(0x0813, false);
    EXPECT_EQ("SLUITEN", GetMessageText(124));
    RunOn(0x0804, false);
    EXPECT_EQ("\xCA\xC7", GetMessageText(127));  // 是
    RunOn(0x0411, false);
    EXPECT_EQ("YES", GetMessageText(127));
}

TEST_F(LanguageSelection, AbsentIdentifiersGiveTheNotFoundTextInEveryLanguage)
{
    for (LCID lcid : {0x0409, 0x0410, 0x0813, 0x0804}) {
        RunOn(lcid, false);
        // 0 and 100 lie below the range, 164 and 165 in its gap, 203 just above it. 0xFFFF equals
        // the identifier of the end record, which must not be taken for a match.
        for (unsigned short id : {0, 100, 164, 165, 203, 0xFFFF}) {
            SCOPED_TRACE(testing::Message() << "LCID 0x" << std::hex << lcid << std::dec << " message " << id);
            EXPECT_EQ("NO STRING... ", GetMessageText(id));
        }
        // This stored text resembles the not-found answer, and 188 is stored empty; both must come
        // back as they are.
        EXPECT_EQ("   159  NO STRING...\r\n", GetMessageText(159));
        EXPECT_EQ("", GetMessageText(188));
    }
}

TEST(LanguageTables, OnlyItalianDutchAndChineseHaveTablesOfTheirOwn)
{
    const struct {
        unsigned short code;
        const CatalogueRecord* table;
    } cases[] = {
        {0, g_MsgEnglish},
        {LangEnglish, g_MsgEnglish},
        {LangItalian, g_MsgItalian},
        {LangGerman, g_MsgEnglish},
        {LangSpanish, g_MsgEnglish},
        {LangFrench, g_MsgEnglish},
        {LangDutch, g_MsgDutch},
        {LangJapanese, g_MsgEnglish},
        {LangChinese, g_MsgChinese},
        {LangChineseTrad, g_MsgEnglish},
        {LangChineseHK, g_MsgEnglish},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.table, GetLanguageTable(c.code)) << "code " << c.code;
}

}  // namespace
