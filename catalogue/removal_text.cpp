/*
 * Picks the removal table for the current language and searches it with the catalogue's own
 * TableText, so missing texts and the end record behave as they do for messages.
 */
#include "catalogue/removal_texts.h"

const CatalogueRecord* GetRemovalTable(unsigned short code)
{
    switch (code) {
    case LangItalian:
        return g_RemovalItalian;
    case LangDutch:
        return g_RemovalDutch;
    case LangChinese:
        return g_RemovalChinese;
    default:
        return g_RemovalEnglish;
    }
}

std::string GetRemovalText(unsigned short id)
{
    return TableText(GetRemovalTable(GetCurrentLanguage()), id);
}
