// English run texts, stored in Windows-1252.
#include "catalogue/run_texts.h"

const CatalogueRecord g_RunEnglish[] = {
    {601, "Restart Windows before you plug the Vexo device in."},
    {0xFFFF, ""},
};
