/*
 * Looks up platform texts: the current language picks a table, and TableText scans it for the id.
 */
#include "catalogue/platform_texts.h"

const CatalogueRecord* GetPlatformTable(unsigned short code)
{
    return TableOfLanguage({ g_PlatformEnglish, g_PlatformItalian, g_PlatformDutch, g_PlatformChinese }, code);
}

std::string GetPlatformText(unsigned short id)
{
    return TableText(GetPlatformTable(GetCurrentLanguage()), id);
}
