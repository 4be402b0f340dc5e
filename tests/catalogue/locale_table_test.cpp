// The locale table row by row: which Windows language identifiers name which language.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogue/catalogue.h"

namespace {

// Compares g_LocaleTable with literals by position, so both lists must keep the same order. A row
// ties a Windows language identifier to a language code and a label, and regional variants may
// share one code.
struct ExpectedLocale {
    unsigned short langId;
    unsigned short code;
    const char* label;
};

// The low ten bits of an identifier are the primary language: 0x0807 & 0x3FF is 7, German. That is
// not enough to pick a code, since 0x0804, 0x0404 and 0x0C04 all give 4 but map to 23, 24 and 25.
// Leading and trailing blanks belong to the labels.
const ExpectedLocale kLocales[] = {
    {0x0410, 2, "Italian (Standard)"},
    {0x0810, 2, "Italian (Switzerland)"},
    {0x0407, 3, " German (Standard)"},
    {0x0807, 3, " German (Switzerland)"},
    {0x0C07, 3, " German (Austria)"},
    {0x1007, 3, " German (Luxembourg)"},
    {0x1407, 3, " German (Liechtenstein)"},
    {0x040A, 4, " Spanish (Spain, Traditional Sort)"},
    {0x080A, 4, " Spanish (Mexican)"},
    {0x0C0A, 4, " Spanish (Spain, Modern Sort)"},
    {0x100A, 4, " Spanish (Guatemala)"},
    {0x140A, 4, " Spanish (Costa Rica)"},
    {0x180A, 4, " Spanish (Panama)"},
    {0x1C0A, 4, " Spanish (Dominican Republic)"},
    {0x200A, 4, " Spanish (Venezuela)"},
    {0x240A, 4, " Spanish (Colombia)"},
    {0x280A, 4, " Spanish (Peru)"},
    {0x2C0A, 4, " Spanish (Argentina)"},
    {0x300A, 4, " Spanish (Ecuador)"},
    {0x340A, 4, " Spanish (Chile)"},
    {0x380A, 4, " Spanish (Uruguay)"},
    {0x3C0A, 4, " Spanish (Paraguay)"},
    {0x400A, 4, " Spanish (Bolivia)"},
    {0x440A, 4, " Spanish (El Salvador)"},
    {0x480A, 4, " Spanish (Honduras)"},
    {0x4C0A, 4, " Spanish (Nicaragua)"},
    {0x500A, 4, " Spanish (Puerto Rico)"},
    {0x0403, 4, " Catalan"},
    {0x040C, 5, " French (Standard)"},
    {0x080C, 5, " French (Belgian)"},
    {0x0C0C, 5, " French (Canadian)"},
    {0x100C, 5, " French (Switzerland)"},
    {0x140C, 5, " French (Luxembourg)"},
    {0x180C, 5, " French (Monaco)"},
    {0x0413, 7, " Dutch (Netherlands)"},
    {0x0813, 7, " Dutch (Belgium)"},
    {0x0411, 22, " Japanese "},
    {0x0804, 23, "Chinese "},
    {0x0404, 24, "Chinese traditional "},
    {0x0C04, 25, "Chinese Hong Kong"},
};

TEST(LocaleTable, HoldsTheFortyRowsInOrderThenTheEndRecord)
{
    const size_t count = sizeof kLocales / sizeof kLocales[0];
    ASSERT_EQ(40u, count);
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const LocaleRecord& row = g_LocaleTable[i];
        EXPECT_EQ(kLocales[i].langId, row.langId);
        EXPECT_EQ(kLocales[i].code, row.code);
        const size_t length = strnlen(row.label, sizeof row.label);
        // strnlen returns the full array size when it finds no NUL, so the strict comparison
        // proves that the label is terminated.
        ASSERT_LT(length, sizeof row.label);
        EXPECT_EQ(std::string(kLocales[i].label), std::string(row.label, length));
    }
    // Index 40, behind the last row, must hold 0xFFFF in both fields.
    EXPECT_EQ(0xFFFF, g_LocaleTable[count].code);
    EXPECT_EQ(0xFFFF, g_LocaleTable[count].langId);
}

}  // namespace
