// English removal texts, stored in Windows-1252.
#include "catalogue/removal_texts.h"

// Texts that get a name or path appended, such as 304 to 308, end in a blank that must stay. Each
// text has to fit 256 bytes with its NUL, or the table does not compile.
const CatalogueRecord g_RemovalEnglish[] = {
    {301, "Do you want to REMOVE the  Vexo-USB driver  from this PC ?\n\n"
          "Disconnect any Vexo device before you continue."},
    {302, "  Remove   Vexo-USB driver   from:"},
    {303, "There is no  Vexo-USB driver  installed: there is nothing to remove.\r\n"},
    {304, "  Uninstall driver package "},
    {305, "  Remove device "},
    {306, "  Remove service "},
    {307, "  Remove from Programs and Features: "},
    {308, "  Delete at the next restart "},
    {309, "Vexo-USB driver removed successfully."},
    {310, "Failed trying to remove the driver."},
    {311, "  Still there: "},
    {312, "  Kept to run the removal again: "},
    {0xFFFF, ""},
};
