#include "app/command_tail.h"

std::string CommandLineTail(const char* commandLine)
{
    if (!commandLine) return std::string();
    const char* p = commandLine;
    // The program name ends at the first blank outside double quotes.
    bool quoted = false;
    for (; *p; ++p) {
        if (*p == '"') quoted = !quoted;
        else if (!quoted && (*p == ' ' || *p == '\t')) break;
    }
    while (*p == ' ' || *p == '\t') ++p;
    return std::string(p);
}
