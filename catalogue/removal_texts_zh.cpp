// Chinese removal texts, stored in GBK (code page 936).
#include "catalogue/removal_texts.h"

// A Chinese character takes two bytes in GBK, and the second can equal a backslash, so the
// compiler must read this file as code page 936.
const CatalogueRecord g_RemovalChinese[] = {
    {301, "您要从此电脑上卸载  Vexo-USB 驱动程序  吗？\n\n"
          "继续之前请断开所有 Vexo 设备。"},
    {302, "  从以下系统卸载 Vexo-USB 驱动程序："},
    {303, "此电脑上没有安装  Vexo-USB 驱动程序 ：没有需要卸载的内容。\r\n"},
    {304, "  卸载驱动程序包 "},
    {305, "  删除设备 "},
    {306, "  删除服务 "},
    {307, "  从“程序和功能”中删除： "},
    {308, "  下次重新启动时删除 "},
    {309, "Vexo-USB 驱动程序已成功卸载。"},
    {310, "卸载驱动程序失败。"},
    {311, "  仍然存在： "},
    {312, "  保留以便再次卸载： "},
    {0xFFFF, ""},
};
