#pragma once
// The texts of an installation run's outcome that the message tables do not
// have, in the catalogue's four languages. Tables of their own, in the
// catalogue's record layout and chosen by the same current language, as the
// removal texts are: the message tables keep exactly their identifiers.
#include <string>
#include "catalogue/catalogue.h"

enum RunTextId : unsigned short {
    // Status line, end of the progress pane and finishing panels: a file of
    // the driver waits for the next restart of Windows.
    TxtRestartBeforePlugIn = 601,
};

extern const CatalogueRecord g_RunEnglish[];
extern const CatalogueRecord g_RunItalian[];
extern const CatalogueRecord g_RunDutch[];
extern const CatalogueRecord g_RunChinese[];

// The run text table that a language code reads; English for every code
// without a table of its own.
const CatalogueRecord* GetRunTable(unsigned short code);
// Text of run text id in the current language, "NO STRING... " when absent.
std::string GetRunText(unsigned short id);
