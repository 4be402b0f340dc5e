// Chinese run texts, stored in GBK (code page 936).
#include "catalogue/run_texts.h"

const CatalogueRecord g_RunChinese[] = {
    {601, "请先重新启动 Windows，再将 Vexo 设备连接到 USB。"},
    {0xFFFF, ""},
};
