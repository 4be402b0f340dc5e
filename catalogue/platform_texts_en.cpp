// English platform texts, stored in Windows-1252.
#include "catalogue/platform_texts.h"

const CatalogueRecord g_PlatformEnglish[] = {
    {501, "   This PC has an ARM64 processor: no  Vexo-USB driver\r\n"
          "   can run on it. Nothing has been changed.\r\n\r\n"
          "  Please terminate this program."},
    {0xFFFF, ""},
};
