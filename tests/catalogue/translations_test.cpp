// The translated button words and status lines that the panels show, byte for byte.
// The Chinese texts are written as GBK bytes so that the check does not depend on the
// compiler's own conversion of the sources.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/catalogue.h"
#include "table_view.h"

namespace {

struct TranslatedRow {
    unsigned short id;
    const char* italian;
    const char* dutch;
    const char* chinese;
};

const TranslatedRow kRows[] = {
    // 抱歉，另一个Vexo安装程序正在运行。
    {102, "  Spiacente, un' Installazione Vexo sta funzionando.", "  Sorry, er is al een Vexo programma geopend.",
     "  \xB1\xA7\xC7\xB8\xA3\xAC\xC1\xED\xD2\xBB\xB8\xF6Vexo\xB0\xB2\xD7\xB0\xB3\xCC\xD0\xF2\xD5\xFD\xD4\xDA\xD4\xCB"
     "\xD0\xD0\xA1\xA3"},
    // 您确认要退出程序吗？
    {122, "Confermi ?", "Wilt u afsluiten? ", "  \xC4\xFA\xC8\xB7\xC8\xCF\xD2\xAA\xCD\xCB\xB3\xF6\xB3\xCC\xD0\xF2\xC2\xF0\xA3\xBF"},
    {124, "TERMINA", "SLUITEN", "\xCD\xCB\xB3\xF6"},   // 退出
    {125, "INIZIA", "START", "\xBF\xAA\xCA\xBC"},      // 开始
    {126, "CANCELLA", "ANNULEREN", "\xC8\xA1\xCF\xFB"},  // 取消
    {127, "SI", "JA", "\xCA\xC7"},                    // 是
    {128, "NO", "NEE", "\xB7\xF1"},                   // 否
    {143, "Continua", "Doorgaan", " \xBC\xCC\xD0\xF8"},  // 继续
    // 安装程序成功完成。
    {151, "Installazione conclusa con successo", "Installatie met succes voltooid.",
     " \xB0\xB2\xD7\xB0\xB3\xCC\xD0\xF2\xB3\xC9\xB9\xA6\xCD\xEA\xB3\xC9\xA1\xA3"},
    // 安装程序失败。
    {152, "Errore durante l' installazione del driver", "Fout tijdens driver installatie.",
     " \xB0\xB2\xD7\xB0\xB3\xCC\xD0\xF2\xCA\xA7\xB0\xDC\xA1\xA3"},
    // 重新安装驱动程序
    {155, "REINSTALLA  DRIVER", "INSTALLEER OPNIEUW", " \xD6\xD8\xD0\xC2\xB0\xB2\xD7\xB0\xC7\xFD\xB6\xAF\xB3\xCC\xD0\xF2"},
};

std::string TextOf(const CatalogueRecord* table, unsigned short id)
{
    const CatalogueRecord* record = FindRecord(table, id);
    return record ? RecordText(*record) : "<missing>";
}

TEST(TranslatedTables, HoldTheFixedWordingOfButtonsAndResults)
{
    for (const TranslatedRow& row : kRows) {
        SCOPED_TRACE("message " + std::to_string(row.id));
        EXPECT_EQ(row.italian, TextOf(g_MsgItalian, row.id));
        EXPECT_EQ(row.dutch, TextOf(g_MsgDutch, row.id));
        EXPECT_EQ(row.chinese, TextOf(g_MsgChinese, row.id));
    }
}

}  // namespace
