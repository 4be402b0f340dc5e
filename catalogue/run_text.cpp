/*
 * Looks up run texts by id in the table that the current language selects.
 */
#include "catalogue/run_texts.h"

const CatalogueRecord* GetRunTable(unsigned short code)
{
    return TableOfLanguage({ g_RunEnglish, g_RunItalian, g_RunDutch, g_RunChinese }, code);
}

std::string GetRunText(unsigned short id)
{
    return TableText(GetRunTable(GetCurrentLanguage()), id);
}
