// Italian run texts, stored in Windows-1252.
#include "catalogue/run_texts.h"

const CatalogueRecord g_RunItalian[] = {
    {601, "Riavviate Windows prima di collegare il dispositivo Vexo."},
    {0xFFFF, ""},
};
