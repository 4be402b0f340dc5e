// Italian removal texts, stored in Windows-1252.
#include "catalogue/removal_texts.h"

// Accented letters such as those in 303 and 307 are single bytes in Windows-1252. Saving the file
// as UTF-8 would make each of them two bytes and change the text that TableText returns.
const CatalogueRecord g_RemovalItalian[] = {
    {301, "Volete RIMUOVERE il  driver Vexo-USB  da questo PC ?\n\n"
          "Scollegate ogni dispositivo Vexo prima di continuare."},
    {302, "  Rimuovi   driver Vexo-USB   da:"},
    {303, "Non è installato alcun  driver Vexo-USB : non c'è nulla da rimuovere.\r\n"},
    {304, "  Disinstalla pacchetto driver "},
    {305, "  Rimuovi dispositivo "},
    {306, "  Rimuovi servizio "},
    {307, "  Rimuovi da Programmi e funzionalità: "},
    {308, "  Elimina al prossimo riavvio "},
    {309, "Driver Vexo-USB rimosso con successo."},
    {310, "Errore durante la rimozione del driver."},
    {311, "  Ancora presente: "},
    {312, "  Conservato per ripetere la rimozione: "},
    {0xFFFF, ""},
};
