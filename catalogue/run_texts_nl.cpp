// Dutch run texts, stored in Windows-1252.
#include "catalogue/run_texts.h"

const CatalogueRecord g_RunDutch[] = {
    {601, "Start Windows opnieuw vóór u het Vexo apparaat aansluit."},
    {0xFFFF, ""},
};
