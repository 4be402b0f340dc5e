#include "platform/log_sink.h"

char* g_pszLogPath = nullptr;

namespace {
LogWriter* g_writer = nullptr;
}

int WriteLog(const char* text)
{
    if (g_writer && text) g_writer->Write(text);
    return 1;
}

LogWriter* SetLogWriter(LogWriter* writer)
{
    LogWriter* previous = g_writer;
    g_writer = writer;
    return previous;
}
