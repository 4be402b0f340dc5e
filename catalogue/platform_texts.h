#pragma once
// Texts about what this PC cannot take, in the catalogue's four languages.
// Tables of their own, in the catalogue's record layout and chosen by the
// same current language: the message tables keep exactly their identifiers.
#include <string>
#include "catalogue/catalogue.h"

enum PlatformTextId : unsigned short {
    TxtNoPackageForProcessor = 501,  // pane: neither build of the driver runs on this processor
};

extern const CatalogueRecord g_PlatformEnglish[];
extern const CatalogueRecord g_PlatformItalian[];
extern const CatalogueRecord g_PlatformDutch[];
extern const CatalogueRecord g_PlatformChinese[];

// The table that a language code reads; English for every code without a
// table of its own, as for the message tables.
const CatalogueRecord* GetPlatformTable(unsigned short code);
// Text of platform text id in the current language, "NO STRING... " when absent.
std::string GetPlatformText(unsigned short id);
