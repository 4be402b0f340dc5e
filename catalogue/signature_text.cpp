#include "catalogue/signature_texts.h"

const CatalogueRecord* GetSignatureTable(unsigned short code)
{
    switch (code) {
    case LangItalian:
        return g_SignatureItalian;
    case LangDutch:
        return g_SignatureDutch;
    case LangChinese:
        return g_SignatureChinese;
    default:
        return g_SignatureEnglish;
    }
}

std::string GetSignatureText(unsigned short id)
{
    return TableText(GetSignatureTable(GetCurrentLanguage()), id);
}
