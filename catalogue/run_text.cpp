#include "catalogue/run_texts.h"

const CatalogueRecord* GetRunTable(unsigned short code)
{
    switch (code) {
    case LangItalian:
        return g_RunItalian;
    case LangDutch:
        return g_RunDutch;
    case LangChinese:
        return g_RunChinese;
    default:
        return g_RunEnglish;
    }
}

std::string GetRunText(unsigned short id)
{
    return TableText(GetRunTable(GetCurrentLanguage()), id);
}
