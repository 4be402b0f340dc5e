#include "catalogue/platform_texts.h"

const CatalogueRecord* GetPlatformTable(unsigned short code)
{
    switch (code) {
    case LangItalian:
        return g_PlatformItalian;
    case LangDutch:
        return g_PlatformDutch;
    case LangChinese:
        return g_PlatformChinese;
    default:
        return g_PlatformEnglish;
    }
}

std::string GetPlatformText(unsigned short id)
{
    return TableText(GetPlatformTable(GetCurrentLanguage()), id);
}
