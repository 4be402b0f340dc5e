// Dutch platform texts, stored in Windows-1252.
#include "catalogue/platform_texts.h"

const CatalogueRecord g_PlatformDutch[] = {
    {501, "   Deze PC heeft een ARM64-processor: geen  Vexo-USB driver\r\n"
          "   kan erop werken. Er is niets gewijzigd.\r\n\r\n"
          "  Sluit dit programma af."},
    {0xFFFF, ""},
};
