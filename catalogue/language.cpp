#include "catalogue/catalogue.h"
#include "framework/seam.h"

namespace {

// Bounds every walk of the locale table, so a table that lost its end record cannot run away.
const int kMaxLocaleRecords = 200;

// Written once by SelectLanguage before any panel exists; English until then.
unsigned short g_currentLanguage = LangEnglish;

}  // namespace

unsigned short GetLocaleLanguage()
{
    // A locale identifier may carry a sort identifier above the language identifier.
    const unsigned short langId = LOWORD(g_Win.GetSystemDefaultLCID());
    for (int i = 0; i < kMaxLocaleRecords; ++i) {
        const LocaleRecord& record = g_LocaleTable[i];
        if (record.code == 0xFFFF && record.langId == 0xFFFF)
            break;
        if (record.langId == langId)
            return record.code;
    }
    return 0;
}

void SelectLanguage(bool forceEnglish)
{
    unsigned short code = GetLocaleLanguage();
    switch (code) {
    case LangItalian:
    case LangDutch:
    case LangJapanese:
    case LangChinese:
        break;
    default:
        code = LangEnglish;
        break;
    }
    if (forceEnglish)
        code = LangEnglish;
    g_currentLanguage = code;
}

unsigned short GetCurrentLanguage()
{
    return g_currentLanguage;
}
