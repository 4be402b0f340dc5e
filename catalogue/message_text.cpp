#include "catalogue/catalogue.h"

#include <cstring>

namespace {

// Bounds every walk of a message table, so a table that lost its end record cannot run away.
const int kMaxMessageRecords = 200;

}  // namespace

const CatalogueRecord* TableOfLanguage(const CatalogueTables& tables, unsigned short code)
{
    switch (code) {
    case LangItalian:
        return tables.italian;
    case LangDutch:
        return tables.dutch;
    case LangChinese:
        return tables.chinese;
    default:
        // Japanese keeps its code but has no table of its own.
        return tables.english;
    }
}

const CatalogueRecord* GetLanguageTable(unsigned short code)
{
    return TableOfLanguage({ g_MsgEnglish, g_MsgItalian, g_MsgDutch, g_MsgChinese }, code);
}

std::string GetMessageText(unsigned short id)
{
    return TableText(GetLanguageTable(GetCurrentLanguage()), id);
}

std::string TableText(const CatalogueRecord* table, unsigned short id)
{
    for (int i = 0; i < kMaxMessageRecords; ++i) {
        const CatalogueRecord& record = table[i];
        if (record.id == 0xFFFF)
            break;
        if (record.id == id)
            return std::string(record.text, strnlen(record.text, sizeof record.text));
    }
    return "NO STRING... ";
}
