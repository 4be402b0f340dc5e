// The English catalogue, byte for byte, as the panels and the progress pane must show it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogue/catalogue.h"

namespace {

// Pins the English texts as literals and compares them with the catalogue twice: once record by
// record against the raw table g_MsgEnglish, once through GetMessageText after English has been
// forced. The struct pairs an identifier with its text, and kEnglish keeps those pairs in the
// table's order, so the index of a row is also the index of the record it is held against. The
// first test depends on that order, the second only on the identifiers. The expectations are not
// derived from the catalogue, so a deliberate change of a text has to be made here too.
struct ExpectedText {
    unsigned short id;
    const char* text;
};

// Identifiers rise from 101 to 202 without 164 and 165: 102 numbers less 2 gives 100 rows.
// Literals that follow one another inside a row are joined with nothing between them, so a line
// break must be written out. 188 and 189 need their rows although the texts are empty: an empty
// text is a record that exists, not an absent one.
const ExpectedText kEnglish[] = {
    {101, "    -----   Vexo-USB   Automatic  Installation   Feb 15. 2011   -----"},
    {102, "  Sorry, another Vexo Installation is running."},
    {103, "  DISCONNECT  ANY Vexo-USB CABLE OR DATA-KEY.\r\n"
          "  Click  <START>  to begin  Vexo-USB driver installation."},
    {104, "   An INCOMPLETE installation of   Vexo-USB Driver  exists.\r\n\r\n"
          "   A NEW  Vexo-USB Driver  Installation   will follow:\r\n\r\n"},
    {105, "    THIS IS  THE FIRST  INSTALLATION of the   Vexo-USB driver.\r\n\r\n"},
    {106, "   Before running Colvane 2, you must install the software for Vexo-USB driver.\r\n\r\n"},
    {107, "   DO NOT CONNECT any Vexo device to USB  until Vexo-USB driver is installed.\r\n\r\n"},
    {108, "   WE STRONGLY RECCOMEND THAT YOU  FOLLOW  THIS PROCEDURE THOROUGHLY.\r\n\r\n"},
    {109, "   CONNECT your Vexo device to USB,  only  after the  installation is COMPLETED."},
    {110, "   The Vexo-USB driver installation already exists.\r\n\r\n"
          "   A NEW  Vexo-USB Driver  Installation   will follow:\r\n\r\n"},
    {111, "   Vexo-USB  Automatic  Installation  for VISTA   Feb 15. 2011"},
    {112, "   version 10.01  -  VID = 5F3C.\r\n\r\n"},
    {113, "   (VID = Vendor Identification;  VID Reserved to Vexo : 5F3C)\r\n\r\n"},
    {114, "   It is  IMPOSSIBLE  to  install the   Vexo_USB  driver."},
    {115, "   The Operating System is UNKNOWN\r\n\r\n  Please terminate this program."},
    {116, "   You are working with an old Operating System.\r\n\r\n"
          "  Use the old  \"Vexo_Portinst\" program instead.\r\n\r\n"
          "  Please terminate this program."},
    {117, "   PLEASE  TERMINATE  THIS  PROGRAM"},
    {118, "    Unknown Error"},
    {119, "There is no  Vexo-USB driver  installed.\n\n"},
    {120, "Don't connect any Vexo device to the PC until after Vexo-USB driver is correctly installed.\n\n"},
    {121, "You must install an  Vexo-USB driver  before running Colvane 2.\n\n"},
    {122, "Do you wish to EXIT ?"},
    {123, "You should UPDATE  the  Vexo-USB driver  later.\n\n"},
    {124, "EXIT"},
    {125, "START"},
    {126, "CANCEL"},
    {127, "YES"},
    {128, "NO"},
    {129, "   Operating  System: "},
    {130, "Please Disconnect Vexo-USB cable or DATA-KEY"},
    {131, "Close all other applications then click  <START>  to begin"},
    {132, "  Reinstall   Vexo-USB driver  10.01/5F3C   for:"},
    {133, "  < Run as administrator > procedure:"},
    {134, "It appears that the Vexo-USB driver is CORRECTLY installed.\n\n"},
    {135, "It seams that the Vexo-USB driver is NOT COMPLETELY installed.\n"
          "Did you try to connect the USB cable or DATA-KEY ?\n\n"},
    {136, "You can click  <EXIT>   if  Vexo-USB driver  works correctly,\n\n"
          "or click  <REINSTALL DRIVER>  if you have problems."},
    {137, "  Install   Vexo-USB driver  10.01/5F3C   for:"},
    {138, "  Delete "},
    {139, "The software for the driver  Vexo-USB\nappears to be correctly installed."},
    {140, "  Unknown"},
    {141, "NOT CONNECT ANY Vexo DEVICE TO USB"},
    {142, "Do you really want to ERASE all USB FILES ?"},
    {143, "Continue"},
    {144, "  ***  DRIVER   DELETION  COMPLETED   ***"},
    {145, "    Vexo-USB  driver  "},
    {146, "< Install this driver software anyway >"},
    {147, "The software for the Vexo-USB driver\nis not yet installed."},
    {148, "The installation for the Vexo-USB driver\nis not yet COMPLETED."},
    {149, " ABORT  Vexo-USB driver  Installation.\r\n TRY  AGAIN..."},
    {150, " Did you click  <Run as administrator> ? "},
    {151, "Installation completed succesfully."},
    {152, "Failed trying to install the driver."},
    {153, "Installation did not successfully complete.\r\n TRY  AGAIN..."},
    {154, "  CONGRATULATIONS : INSTALLATION  COMPLETED SUCCESSULLY"},
    {155, "REINSTALL  DRIVER"},
    {156, "\r\nDriver deletion completed.\r\n"},
    {157, "Deleting Driver Key...\r\n"},
    {158, "Vexo USB Driver  - Failed trying to Delete the driver\r\n\r\nTRY AGAIN..."},
    {159, "   159  NO STRING...\r\n"},
    {160, "Your Vexo device  should be  DISCONNECTED   from  USB\n\nWich option do  you prefer:"},
    {161, "   DISCONNECT   the Vexo device from USB  \n\r"
          "   and continue with the Driver installation."},
    {162, "   CANCEL.\n"
          "   I  will install the  Vexo-USB Driver  later \n"
          "   through the Program  \"Vexo_Portinst.exe\""},
    {163, "Make  a selection   then  click  <OK> "},
    {166, "This is a Maintenance Procedure\nto be used only in case of PROBLEMS."},
    {167, "   It appears to be correctly installed:\r\n\r\n"},
    {168, "    NO USB Driver installed.\r\n\r\n"
          "  DO  NOT  CONNECT  USB  CABLE OR DATA-KEYr\n\r\n"
          "     BEFORE  DRIVER  INSTALLATION\r\n"},
    {169, "   PUSH  <START>  TO  PROCEED"},
    {170, " The software for Vexo-USB driver\n"
          " is completly deleted.\n\n"
          "Do you whish to CONTINUE with a new installation ?"},
    {171, "NO SELECTION.\nMAKE A SELECTION OR PUSH  <EXIT>"},
    {172, "  VERY OLD Operating System Installed\r\n"
          "  USE.... the OLD Installation Program:\r\n"
          "           Vexo_Portinst   of 2004"},
    {173, "Select with the mouse\n the new Icon on the Desktop:\n\n   \"Vexo_USB_2008\""},
    {174, "-  RIGHT  click.\n-  Select     <Run As Administrator>.\n\n-  then LEFT click."},
    {175, "Each time this Panel appears  please  select:"},
    {176, "< Continue anyway >\n"},
    {177, "otherwise the installation will stop."},
    {178, "Our USB driver is well tested  and will not damage your PC."},
    {179, "Installation of Vexo-USB Driver vers. 10.01/5F3C\r\n"},
    {180, "  Installing files:\r\n"},
    {181, "\r\nVexo-USB Driver vers. 10.01/5F3C - Installation completed successfully\r\n\r\n"},
    {182, "\r\nVexo-USB Driver vers. 10.01/5F3C - Failed trying to install the driver\r\n\r\n"},
    {183, ": failed trying to install the driver\r\n"},
    {184, "\r\nPlease reboot the computer\r\n "},
    {185, "to complete the action\r\n"},
    {186, ":   file not found\r\n"},
    {187, "\r\n\r\n    You can continue with the next step.\r\n\r\n"},
    {188, ""},
    {189, ""},
    {190, "A new Vexo Icon will be created on the desktop:\n\n    Vexo_USB_2008"},
    {191, "This  program   must be run with the:\n\n  < Run as administrator>     procedure."},
    {192, "It will be used for the first installation\n"
          "of the Vexo-USB driver,\n\n"
          "or in case of problems with  USB."},
    {193, "A complete automatic Windows VISTA installation for USB will start."},
    {194, "Now you can plug the Vexo device in to USB."},
    {195, "<-- This Panel appears only with some\n    versions of WINDOWS XP"},
    {196, "<--  Two or three Panels  like these   will appear."},
    {197, "   version 10.02  -  VID = 5F3C.\r\n\r\n"},
    {198, "  Reinstall   Vexo-USB driver  10.02/5F3C   for:"},
    {199, "  Install   Vexo-USB driver  10.02/5F3C   for:"},
    {200, "\r\nVexo-USB Driver vers. 10.02/5F3C - Installation completed successfully\r\n\r\n"},
    {201, "\r\nVexo-USB Driver vers. 10.02/5F3C - Failed trying to install the driver\r\n\r\n"},
    {202, "    -----   Vexo-USB   Automatic  Installation for 64 BIT OS   Feb 15. 2011   -----"},
};

// Walks both lists by position in a single loop, so a record inserted, dropped or moved in the
// catalogue shows up at the first place where the identifiers part.
TEST(EnglishTable, HoldsEveryTextByteForByteInOrder)
{
    const size_t count = sizeof kEnglish / sizeof kEnglish[0];
    // The number is written out on purpose of the check: if the same row vanished from both lists,
    // the loop and the end check below would still agree, and this line alone would fail in this
    // test.
    ASSERT_EQ(100u, count);
    for (size_t i = 0; i < count; ++i) {
        // Adds the index to the message of a failure within this pass. It counts from zero and
        // knows nothing of the gap: record 0 is message 101, record 62 is message 163 and record
        // 63 is message 166.
        SCOPED_TRACE("record " + std::to_string(i));
        const CatalogueRecord& record = g_MsgEnglish[i];
        // An ASSERT, because after one shifted record the following texts would fail as well and
        // bury the cause. It also ends the loop at the end record of a table that is too short,
        // since 0xFFFF matches no row, and so keeps the index from running further.
        ASSERT_EQ(kEnglish[i].id, record.id);
        // strnlen stops at the first NUL or at the size of the array, so a text without a
        // terminator is still read within its record and then compared at full length. Bytes
        // behind the NUL play no part here.
        EXPECT_EQ(std::string(kEnglish[i].text),
                  std::string(record.text, strnlen(record.text, sizeof record.text)));
    }
    // With 100 rows this is index 100, the place right after message 202. Loops that walk a table
    // stop on this identifier and would run off the array without it.
    EXPECT_EQ(0xFFFF, g_MsgEnglish[count].id);
}

// Covers the way from identifier to text, which the test above bypasses by reading the records
// directly.
TEST(EnglishTable, LookupGivesTheSameTextsWhenEnglishIsForced)
{
    // GetMessageText takes no language and uses the one selected last, so this call has to come
    // before the lookups. Forcing English makes the result independent of the locale of the
    // machine.
    SelectLanguage(true);
    for (const ExpectedText& expected : kEnglish) {
        SCOPED_TRACE("message " + std::to_string(expected.id));
        // The std::string on the expected side makes this a comparison of characters and not of
        // pointers. For 188 and 189 the lookup must return an empty string, not the text it gives
        // for an unknown identifier.
        EXPECT_EQ(std::string(expected.text), GetMessageText(expected.id));
    }
}

}  // namespace
