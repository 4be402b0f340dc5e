// Chinese text of a refused signature, stored in GBK (code page 936).
#include "catalogue/signature_texts.h"

const CatalogueRecord g_SignatureChinese[] = {
    {401, "Vexo-USB 驱动程序包没有此 Windows 版本所需的签名：Windows 拒绝安装它。"},
    {0xFFFF, ""},
};
