/*
 * Fetches the system's message for an error code; SystemErrorLine also strips the trailing line
 * end and spaces.
 */
#include "framework/system_text.h"

std::string SystemErrorText(DWORD code)
{
    char* text = nullptr;
    // With ALLOCATE_BUFFER, Windows allocates the text and stores its address in `text`, hence the
    // cast; LocalFree must release it. IGNORE_INSERTS keeps marks such as %1 as they are, since no
    // arguments are passed.
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<char*>(&text), 0, nullptr);
    std::string result = length != 0 && text ? std::string(text, length) : std::string();
    if (text) ::LocalFree(text);
    return result;
}

std::string SystemErrorLine(DWORD code)
{
    std::string line = SystemErrorText(code);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line.empty() ? "error " + std::to_string(code) : line;
}
