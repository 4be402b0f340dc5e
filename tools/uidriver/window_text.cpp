/*
 * Reads a window's class and text, putting a time limit on each message sent and falling back to
 * the system's kept text when either one fails.
 */
#include "tools/uidriver/window_text.h"
#include <vector>

namespace uid {

std::string ClassOf(HWND hwnd)
{
    char name[256] = {};
    ::GetClassNameA(hwnd, name, sizeof name);
    return name;
}

std::string TextOf(HWND hwnd)
{
    DWORD_PTR length = 0;
    if (::SendMessageTimeoutA(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kReplyTimeoutMs, &length)) {
        // One byte more than the reported length, for the NUL: 5 characters need 6.
        std::vector<char> buf(length + 1, '\0');
        DWORD_PTR copied = 0;
        if (::SendMessageTimeoutA(hwnd, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()),
                                  SMTO_ABORTIFHUNG, kReplyTimeoutMs, &copied))
            return std::string(buf.data(), copied < buf.size() ? copied : buf.size() - 1);
    }
    char kept[1024] = {};
    ::GetWindowTextA(hwnd, kept, sizeof kept);
    return kept;
}

} // namespace uid
