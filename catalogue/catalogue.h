#pragma once
#include <string>

// Language codes of the catalogue. Only English, Italian, Dutch and Chinese have tables of
// their own; the other codes exist because the locale table names them.
enum : unsigned short {
    LangEnglish = 1,
    LangItalian = 2,
    LangGerman = 3,
    LangSpanish = 4,
    LangFrench = 5,
    LangDutch = 7,
    LangJapanese = 22,
    LangChinese = 23,
    LangChineseTrad = 24,
    LangChineseHK = 25
};

// One message: identifier and text, NUL-terminated and zero-padded to 256 bytes.
// A table is in ascending identifier order and closed by the identifier 0xFFFF.
struct CatalogueRecord {
    unsigned short id;
    char text[256];
};

// Windows language identifier to language code; closed by code and identifier 0xFFFF.
// The label only documents the row.
struct LocaleRecord {
    unsigned short code;
    unsigned short langId;
    char label[128];
};

extern const CatalogueRecord g_MsgEnglish[];
extern const CatalogueRecord g_MsgItalian[];
extern const CatalogueRecord g_MsgDutch[];
extern const CatalogueRecord g_MsgChinese[];
extern const LocaleRecord g_LocaleTable[];

// Language code of the system default locale, 0 when the locale table does not know it.
unsigned short GetLocaleLanguage();
// Chooses the language of every later lookup; called once at start-up.
void SelectLanguage(bool forceEnglish);
unsigned short GetCurrentLanguage();
// One table per language that has its own; every other code reads the English one.
struct CatalogueTables {
    const CatalogueRecord* english;
    const CatalogueRecord* italian;
    const CatalogueRecord* dutch;
    const CatalogueRecord* chinese;
};
const CatalogueRecord* TableOfLanguage(const CatalogueTables& tables, unsigned short code);
// The table that a language code reads; English for every code without a table of its own.
const CatalogueRecord* GetLanguageTable(unsigned short code);
// Text of message id in the current language, "NO STRING... " when the table lacks it.
std::string GetMessageText(unsigned short id);
// Text of record id in a table, "NO STRING... " when the table lacks it.
std::string TableText(const CatalogueRecord* table, unsigned short id);
