// Italian texts, stored in Windows-1252.
// The source is UTF-8; the build converts the literals to the code page above,
// and every line break is kept exactly as the panels and the progress pane expect it.
#include "catalogue/catalogue.h"

// TableText searches this table from the top and stops at the 0xFFFF record, so that record must
// stay last and no text may use its identifier. The walk ends after 200 records, the closing one
// included. Identifiers run from 101 to 202 without 164 and 165; asking for one of those gives "NO
// STRING... ", whereas 188 and 189 exist and give an empty text. Each text has 255 bytes at most,
// plus its NUL, counted in the stored code page, where an accented letter such as "è" takes one
// byte. Keep identifiers equal to those of the other languages, since lookups pass the same number
// whatever the language.
const CatalogueRecord g_MsgItalian[] = {
    {101, "    -----   Vexo-USB   Installazione  Automatica   15 Feb. 2011   -----"},
    {102, "  Spiacente, un' Installazione Vexo sta funzionando."},
    {103, "  SCOLLEGARE  OGNI CAVO Vexo-USB O DATA-KEY.\r\n"
          "  Premere  <INIZIA>  per iniziare l' installazione del driver Vexo-USB."},
    {104, "   Esiste un' installazione INCOMPLETA del   Driver Vexo-USB.\r\n\r\n"
          "   Seguirà una NUOVA  Installazione del  Driver Vexo-USB:\r\n\r\n"},
    {105, "    QUESTA È  LA PRIMA  INSTALLAZIONE del   driver Vexo-USB.\r\n\r\n"},
    {106, "   Prima di avviare Colvane 2, occorre installare il software del driver Vexo-USB.\r\n\r\n"},
    {107, "   NON COLLEGARE alcun dispositivo Vexo alla USB  prima che il driver Vexo-USB sia installato.\r\n\r\n"},
    {108, "   SI RACCOMANDA DI SEGUIRE  SCRUPOLOSAMENTE  QUESTA PROCEDURA.\r\n\r\n"},
    {109, "   COLLEGARE il dispositivo Vexo alla USB,  solo  dopo che l' installazione è COMPLETATA."},
    {110, "   L' installazione del driver Vexo-USB esiste già.\r\n\r\n"
          "   Seguirà una NUOVA  Installazione del  Driver Vexo-USB:\r\n\r\n"},
    {111, "   Installazione  Automatica  Vexo-USB  per VISTA   15 Feb. 2011"},
    {112, "   versione 10.01  -  VID = 5F3C.\r\n\r\n"},
    {113, "   (VID = Identificativo del Produttore;  VID riservato a Vexo : 5F3C)\r\n\r\n"},
    {114, "   È  IMPOSSIBILE  installare il   driver  Vexo_USB."},
    {115, "   Il Sistema Operativo è SCONOSCIUTO\r\n\r\n  Terminare questo programma."},
    {116, "   State usando un Sistema Operativo vecchio.\r\n\r\n"
          "  Usare invece il vecchio programma  \"Vexo_Portinst\".\r\n\r\n"
          "  Terminare questo programma."},
    {117, "   TERMINARE  QUESTO  PROGRAMMA"},
    {118, "    Errore sconosciuto"},
    {119, "Non è installato alcun  driver Vexo-USB.\n\n"},
    {120, "Non collegare alcun dispositivo Vexo al PC prima che il driver Vexo-USB sia installato correttamente.\n\n"},
    {121, "Occorre installare il  driver Vexo-USB  prima di avviare Colvane 2.\n\n"},
    {122, "Confermi ?"},
    {123, "Si dovrà AGGIORNARE  il  driver Vexo-USB  in seguito.\n\n"},
    {124, "TERMINA"},
    {125, "INIZIA"},
    {126, "CANCELLA"},
    {127, "SI"},
    {128, "NO"},
    {129, "   Sistema  Operativo: "},
    {130, "Scollegare il cavo Vexo-USB o la DATA-KEY"},
    {131, "Chiudere tutte le altre applicazioni, poi premere  <INIZIA>  per iniziare"},
    {132, "  Reinstalla   driver Vexo-USB  10.01/5F3C   per:"},
    {133, "  Procedura  < Esegui come amministratore >:"},
    {134, "Il driver Vexo-USB risulta installato CORRETTAMENTE.\n\n"},
    {135, "Il driver Vexo-USB risulta installato in modo NON COMPLETO.\n"
          "Avete provato a collegare il cavo USB o la DATA-KEY ?\n\n"},
    {136, "Premere  <TERMINA>   se il  driver Vexo-USB  funziona correttamente,\n\n"
          "oppure premere  <REINSTALLA  DRIVER>  in caso di problemi."},
    {137, "  Installa   driver Vexo-USB  10.01/5F3C   per:"},
    {138, "  Elimina "},
    {139, "Il software del driver  Vexo-USB\nrisulta installato correttamente."},
    {140, "  Sconosciuto"},
    {141, "NON COLLEGARE ALCUN DISPOSITIVO Vexo ALLA USB"},
    {142, "Volete davvero CANCELLARE tutti i FILE USB ?"},
    {143, "Continua"},
    {144, "  ***  ELIMINAZIONE   DRIVER  COMPLETATA   ***"},
    {145, "    driver  Vexo-USB  "},
    {146, "< Installa comunque il software del driver >"},
    {147, "Il software del driver Vexo-USB\nnon è ancora installato."},
    {148, "L' installazione del driver Vexo-USB\nnon è ancora COMPLETATA."},
    {149, " INTERROMPI  Installazione  driver Vexo-USB.\r\n RIPROVARE..."},
    {150, " Avete scelto  <Esegui come amministratore> ? "},
    {151, "Installazione conclusa con successo"},
    {152, "Errore durante l' installazione del driver"},
    {153, "L' installazione non è stata completata.\r\n RIPROVARE..."},
    {154, "  CONGRATULAZIONI : INSTALLAZIONE  COMPLETATA CON SUCCESSO"},
    {155, "REINSTALLA  DRIVER"},
    {156, "\r\nEliminazione del driver completata.\r\n"},
    {157, "Eliminazione della chiave del driver...\r\n"},
    {158, "Vexo USB Driver  - Errore durante l' eliminazione del driver\r\n\r\nRIPROVARE..."},
    {159, "   159  NO STRING...\r\n"},
    {160, "Il dispositivo Vexo  deve essere  SCOLLEGATO   dalla  USB\n\nQuale opzione preferite:"},
    {161, "   SCOLLEGARE   il dispositivo Vexo dalla USB  \n\r"
          "   e continuare con l' installazione del Driver."},
    {162, "   ANNULLA.\n"
          "   Installerò il  Driver Vexo-USB  in seguito \n"
          "   con il Programma  \"Vexo_Portinst.exe\""},
    {163, "Fare  una scelta   poi  premere  <OK> "},
    {166, "Questa è una Procedura di Manutenzione\nda usare solo in caso di PROBLEMI."},
    {167, "   Risulta installato correttamente:\r\n\r\n"},
    {168, "    NESSUN Driver USB installato.\r\n\r\n"
          "  NON  COLLEGARE  CAVO  USB O DATA-KEY\n\r\n"
          "     PRIMA  DELL' INSTALLAZIONE  DEL  DRIVER\r\n"},
    {169, "   PREMERE  <INIZIA>  PER  PROCEDERE"},
    {170, " Il software del driver Vexo-USB\n"
          " è stato eliminato completamente.\n\n"
          "Volete CONTINUARE con una nuova installazione ?"},
    {171, "NESSUNA SCELTA.\nFARE UNA SCELTA O PREMERE  <TERMINA>"},
    {172, "  Sistema Operativo MOLTO VECCHIO\r\n"
          "  USARE.... il VECCHIO Programma di Installazione:\r\n"
          "           Vexo_Portinst   del 2004"},
    {173, "Selezionare con il mouse\n la nuova Icona sul Desktop:\n\n   \"Vexo_USB_2008\""},
    {174, "-  Click con il tasto DESTRO.\n"
          "-  Scegliere     <Esegui come amministratore>.\n\n"
          "-  poi click con il tasto SINISTRO."},
    {175, "Ogni volta che appare questo Pannello  selezionare:"},
    {176, "< Continua comunque >\n"},
    {177, "altrimenti l' installazione si interromperà."},
    {178, "Il nostro driver USB è ben collaudato  e non danneggia il vostro PC."},
    {179, "Installazione del Driver Vexo-USB vers. 10.01/5F3C\r\n"},
    {180, "  Installazione dei file:\r\n"},
    {181, "\r\nDriver Vexo-USB vers. 10.01/5F3C - Installazione conclusa con successo\r\n\r\n"},
    {182, "\r\n"
          "Driver Vexo-USB vers. 10.01/5F3C - Errore durante l' installazione del driver\r\n\r\n"},
    {183, ": errore durante l' installazione del driver\r\n"},
    {184, "\r\nRiavviare il computer\r\n "},
    {185, "per completare l' operazione\r\n"},
    {186, ":   file non trovato\r\n"},
    {187, "\r\n\r\n    Potete proseguire con il passo successivo.\r\n\r\n"},
    {188, ""},
    {189, ""},
    {190, "Sul desktop verrà creata una nuova Icona Vexo:\n\n    Vexo_USB_2008"},
    {191, "Questo  programma   deve essere avviato con la procedura:\n\n"
          "  < Esegui come amministratore>"},
    {192, "Sarà usato per la prima installazione\n"
          "del driver Vexo-USB,\n\n"
          "o in caso di problemi con la  USB."},
    {193, "Partirà un' installazione automatica completa di Windows VISTA per la USB."},
    {194, "Ora potete collegare il dispositivo Vexo alla USB."},
    {195, "<-- Questo Pannello appare solo con alcune\n    versioni di WINDOWS XP"},
    {196, "<--  Appariranno due o tre Pannelli  come questi."},
    {197, "   versione 10.02  -  VID = 5F3C.\r\n\r\n"},
    {198, "  Reinstalla   driver Vexo-USB  10.02/5F3C   per:"},
    {199, "  Installa   driver Vexo-USB  10.02/5F3C   per:"},
    {200, "\r\nDriver Vexo-USB vers. 10.02/5F3C - Installazione conclusa con successo\r\n\r\n"},
    {201, "\r\n"
          "Driver Vexo-USB vers. 10.02/5F3C - Errore durante l' installazione del driver\r\n\r\n"},
    {202, "    -----   Vexo-USB   Installazione Automatica per SO a 64 BIT   15 Feb. 2011   -----"},
    {0xFFFF, ""},
};
