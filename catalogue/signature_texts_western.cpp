// English, Italian and Dutch texts of a refused signature, stored in Windows-1252.
#include "catalogue/signature_texts.h"

// Even a table of one text needs its end record: without it, a search for another id would read
// past the array.
const CatalogueRecord g_SignatureEnglish[] = {
    {401, "The Vexo-USB driver package is not signed for this version of Windows: Windows refused to install it."},
    {0xFFFF, ""},
};

const CatalogueRecord g_SignatureItalian[] = {
    {401, "Il pacchetto del driver Vexo-USB non è firmato per questa versione di Windows: "
          "Windows ne ha rifiutato l'installazione."},
    {0xFFFF, ""},
};

// The two literals join with nothing between them, so the blank after the colon must stay.
const CatalogueRecord g_SignatureDutch[] = {
    {401, "Het Vexo-USB driverpakket is niet ondertekend voor deze versie van Windows: "
          "Windows heeft de installatie geweigerd."},
    {0xFFFF, ""},
};
