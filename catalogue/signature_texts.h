#pragma once
// The text of a driver package that Windows refuses for its signature, in the
// catalogue's four languages. A table per language of its own, in the
// catalogue's record layout and chosen by the same current language: the
// message tables keep exactly their hundred identifiers.
#include <string>
#include "catalogue/catalogue.h"

enum SignatureTextId : unsigned short {
    TxtNotSignedForWindows = 401,  // pane and log: the run's failure, followed by Windows' error
};

extern const CatalogueRecord g_SignatureEnglish[];
extern const CatalogueRecord g_SignatureItalian[];
extern const CatalogueRecord g_SignatureDutch[];
extern const CatalogueRecord g_SignatureChinese[];

// The table that a language code reads; English for every code without a
// table of its own, as for the message tables.
const CatalogueRecord* GetSignatureTable(unsigned short code);
// Text of id in the current language, "NO STRING... " when absent.
std::string GetSignatureText(unsigned short id);
