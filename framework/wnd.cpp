/*
 * Reads a window's text into a string through a temporary buffer.
 */
#include "framework/wnd.h"
#include <vector>

std::string CWnd::GetWindowText() const
{
    int len = ::GetWindowTextLengthA(m_hWnd);
    if (len <= 0) return std::string();
    std::vector<char> buf(static_cast<size_t>(len) + 1);
    int got = ::GetWindowTextA(m_hWnd, buf.data(), len + 1);
    // The length reported earlier can exceed the real one, so the count actually copied decides.
    return std::string(buf.data(), got > 0 ? static_cast<size_t>(got) : 0);
}
