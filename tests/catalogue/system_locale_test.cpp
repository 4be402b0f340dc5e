// The language picked from the real system locale. The Wine harness starts this program with
// a Unix locale and names it in KORVEL_TEST_LOCALE; Wine derives the Windows default locale
// from it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "catalogue/catalogue.h"

namespace {

struct SystemLocale {
    const char* unixLocale;
    LANGID langId;
    unsigned short localeLanguage;
    unsigned short current;
    const char* exitButton;  // message 124 in the chosen language
};

const SystemLocale kSystemLocales[] = {
    {"en_US.UTF-8", 0x0409, 0, LangEnglish, "EXIT"},
    {"it_IT.UTF-8", 0x0410, LangItalian, LangItalian, "TERMINA"},
    {"nl_BE.UTF-8", 0x0813, LangDutch, LangDutch, "SLUITEN"},
    {"zh_CN.UTF-8", 0x0804, LangChinese, LangChinese, "\xCD\xCB\xB3\xF6"},  // 退出
    {"de_CH.UTF-8", 0x0807, LangGerman, LangEnglish, "EXIT"},
};

const SystemLocale* ExpectationFor(const char* unixLocale)
{
    for (const SystemLocale& locale : kSystemLocales) {
        if (strcmp(locale.unixLocale, unixLocale) == 0)
            return &locale;
    }
    return nullptr;
}

TEST(SystemLocale, PicksTheLanguageOfTheLocaleItRunsIn)
{
    const char* unixLocale = getenv("KORVEL_TEST_LOCALE");
    if (!unixLocale)
        GTEST_SKIP() << "KORVEL_TEST_LOCALE is not set; run through the Wine harness";
    const SystemLocale* expected = ExpectationFor(unixLocale);
    ASSERT_NE(nullptr, expected) << "no expectation for " << unixLocale;

    ASSERT_EQ(expected->langId, LANGIDFROMLCID(GetSystemDefaultLCID()));
    EXPECT_EQ(expected->localeLanguage, GetLocaleLanguage());
    SelectLanguage(false);
    EXPECT_EQ(expected->current, GetCurrentLanguage());
    EXPECT_EQ(expected->exitButton, GetMessageText(124));

    // The ENGLISH keyword: English whatever the locale.
    SelectLanguage(true);
    EXPECT_EQ(LangEnglish, GetCurrentLanguage());
    EXPECT_EQ("EXIT", GetMessageText(124));
}

}  // namespace
