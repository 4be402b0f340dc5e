// Dutch removal texts, stored in Windows-1252.
#include "catalogue/removal_texts.h"

// Keep the same ids as in the English table. The fallback to English works per table, not per
// text: an id left out here gives "NO STRING... " in Dutch, not the English words.
const CatalogueRecord g_RemovalDutch[] = {
    {301, "Wilt u de  Vexo-USB driver  van deze PC VERWIJDEREN ?\n\n"
          "Koppel elk Vexo apparaat los voordat u verdergaat."},
    {302, "  Verwijder   Vexo-USB driver   van:"},
    {303, "Er is geen  Vexo-USB driver  geïnstalleerd: er is niets te verwijderen.\r\n"},
    {304, "  Verwijder driverpakket "},
    {305, "  Verwijder apparaat "},
    {306, "  Verwijder service "},
    {307, "  Verwijder uit Programma's en onderdelen: "},
    {308, "  Verwijder bij de volgende herstart "},
    {309, "Vexo-USB driver met succes verwijderd."},
    {310, "Fout tijdens het verwijderen van de driver."},
    {311, "  Nog aanwezig: "},
    {312, "  Bewaard om het verwijderen te herhalen: "},
    {0xFFFF, ""},
};
