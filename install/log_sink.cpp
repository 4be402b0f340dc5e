/*
 * Answers 1 without looking at the text, so null passes too.
 */
#include "install/log.h"

char* g_pszLogPath = nullptr;

int WriteLog(const char*)
{
    return 1;
}
