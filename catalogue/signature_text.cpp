/*
 * Looks up signature texts: the current language picks the table, and TableText finds the id in
 * it.
 */
#include "catalogue/signature_texts.h"

const CatalogueRecord* GetSignatureTable(unsigned short code)
{
    return TableOfLanguage({ g_SignatureEnglish, g_SignatureItalian, g_SignatureDutch, g_SignatureChinese }, code);
}

std::string GetSignatureText(unsigned short id)
{
    return TableText(GetSignatureTable(GetCurrentLanguage()), id);
}
