// The text of a package refused for its signature: one per language, the
// product word kept, the bytes in each table's code page, read in the
// current language and apart from the message tables.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/signature_texts.h"
#include "table_view.h"

namespace {

struct Row {
    unsigned short language;
    const CatalogueRecord* table;
    const char* text;
};

// Written as bytes so that the check does not depend on the compiler's own
// conversion of the sources.
const Row kRows[] = {
    {LangEnglish, g_SignatureEnglish,
     "The Vexo-USB driver package is not signed for this version of Windows: Windows refused to install it."},
    {LangItalian, g_SignatureItalian,
     "Il pacchetto del driver Vexo-USB non \xE8 firmato per questa versione di Windows: "
     "Windows ne ha rifiutato l'installazione."},
    {LangDutch, g_SignatureDutch,
     "Het Vexo-USB driverpakket is niet ondertekend voor deze versie van Windows: "
     "Windows heeft de installatie geweigerd."},
    // Vexo-USB 驱动程序包没有此 Windows 版本所需的签名：Windows 拒绝安装它。
    {LangChinese, g_SignatureChinese,
     "Vexo-USB \xC7\xFD\xB6\xAF\xB3\xCC\xD0\xF2\xB0\xFC\xC3\xBB\xD3\xD0\xB4\xCB Windows "
     "\xB0\xE6\xB1\xBE\xCB\xF9\xD0\xE8\xB5\xC4\xC7\xA9\xC3\xFB\xA3\xBAWindows "
     "\xBE\xDC\xBE\xF8\xB0\xB2\xD7\xB0\xCB\xFC\xA1\xA3"},
};

TEST(SignatureTexts, OneTextPerLanguageInItsCodePage)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.language);
        ASSERT_EQ(TxtNotSignedForWindows, row.table[0].id);
        EXPECT_EQ(0xFFFF, row.table[1].id);
        EXPECT_EQ(row.text, RecordText(row.table[0]));
        const size_t length = strnlen(row.table[0].text, sizeof row.table[0].text);
        ASSERT_LT(length, sizeof row.table[0].text);
        for (size_t i = length; i < sizeof row.table[0].text; ++i) ASSERT_EQ('\0', row.table[0].text[i]) << i;
        EXPECT_EQ(row.table, GetSignatureTable(row.language));
    }
}

TEST(SignatureTexts, ReadInTheCurrentLanguageAndApartFromTheMessages)
{
    for (unsigned short code : {LangGerman, LangSpanish, LangFrench, LangJapanese, LangChineseTrad, LangChineseHK})
        EXPECT_EQ(g_SignatureEnglish, GetSignatureTable(code)) << code;
    SelectLanguage(true);
    EXPECT_EQ(kRows[0].text, GetSignatureText(TxtNotSignedForWindows));
    EXPECT_EQ("NO STRING... ", GetSignatureText(101));
    EXPECT_EQ("NO STRING... ", GetMessageText(TxtNotSignedForWindows));
}

}  // namespace
