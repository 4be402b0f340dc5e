// Replaces install/log_sink.cpp of the product library at link time: a test
// program that defines both of its symbols never pulls that object in.
#include "support/recording_log_sink.h"
#include "install/log.h"

char* g_pszLogPath = nullptr;

std::vector<std::string>& LogLines()
{
    static std::vector<std::string> lines;
    return lines;
}

std::vector<std::string> LogLinesStartingWith(const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : LogLines())
        if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
    return found;
}

int WriteLog(const char* text)
{
    LogLines().push_back(text);
    return 1;
}
