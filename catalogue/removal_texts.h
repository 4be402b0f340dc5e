#pragma once
// The texts of the driver's removal ("/UNINSTALL"), in the catalogue's four
// languages. They are tables of their own, in the catalogue's record layout
// and chosen by the same current language: the message tables keep exactly
// their hundred identifiers.
#include <string>
#include "catalogue/catalogue.h"

enum RemovalTextId : unsigned short {
    TxtRemovalQuestion = 301,   // the one confirmation, a Yes/No box
    TxtRemoveFrom = 302,        // the main panel's label, before the Windows name
    TxtNothingToRemove = 303,   // pane: nothing of the driver is installed
    TxtUninstallPackage = 304,  // pane: + deletion INF name
    TxtRemoveDevice = 305,      // pane: + device instance id
    TxtRemoveService = 306,     // pane: + service name
    TxtRemoveEntry = 307,       // pane: + the entry's display name
    TxtDeleteAtRestart = 308,   // pane: + path
    TxtRemovalSucceeded = 309,  // status line
    TxtRemovalFailed = 310,     // status line
    TxtStillThere = 311,        // pane: + path of what the removal could not take
    TxtKeptForRetry = 312,      // pane: + the entry's name or the kept folder, kept after a failure
};

extern const CatalogueRecord g_RemovalEnglish[];
extern const CatalogueRecord g_RemovalItalian[];
extern const CatalogueRecord g_RemovalDutch[];
extern const CatalogueRecord g_RemovalChinese[];

// The removal table that a language code reads; English for every code
// without a table of its own, as for the message tables.
const CatalogueRecord* GetRemovalTable(unsigned short code);
// Text of removal text id in the current language, "NO STRING... " when absent.
std::string GetRemovalText(unsigned short id);
