/*
 * Looks up removal texts: the current language picks the table, which TableText then scans for the
 * id.
 */
#include "catalogue/removal_texts.h"

const CatalogueRecord* GetRemovalTable(unsigned short code)
{
    return TableOfLanguage({ g_RemovalEnglish, g_RemovalItalian, g_RemovalDutch, g_RemovalChinese }, code);
}

std::string GetRemovalText(unsigned short id)
{
    return TableText(GetRemovalTable(GetCurrentLanguage()), id);
}
