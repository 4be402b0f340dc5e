// Chinese platform texts, stored in GBK (code page 936).
#include "catalogue/platform_texts.h"

const CatalogueRecord g_PlatformChinese[] = {
    {501, "   此电脑使用 ARM64 处理器：任何  Vexo-USB 驱动程序\r\n"
          "   都无法在其上运行。未做任何更改。\r\n\r\n"
          "  请退出本程序。"},
    {0xFFFF, ""},
};
