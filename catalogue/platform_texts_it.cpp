// Italian platform texts, stored in Windows-1252.
#include "catalogue/platform_texts.h"

// The 0xFFFF record ends TableText's scan, so a new text goes before it, in ascending id order.
const CatalogueRecord g_PlatformItalian[] = {
    {501, "   Questo PC ha un processore ARM64: nessun  driver Vexo-USB\r\n"
          "   può funzionare su di esso. Nulla è stato modificato.\r\n\r\n"
          "  Terminare questo programma."},
    {0xFFFF, ""},
};
