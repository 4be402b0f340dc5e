#include "tools/uidriver/screen_capture.h"
#include "framework/handles.h"

namespace uid {
namespace {

struct ScreenDC {
    HDC dc = ::GetDC(nullptr);
    ~ScreenDC() { if (dc) ::ReleaseDC(nullptr, dc); }
};

struct MemoryDC {
    HDC dc;
    explicit MemoryDC(HDC like) : dc(::CreateCompatibleDC(like)) {}
    ~MemoryDC() { if (dc) ::DeleteDC(dc); }
};

// Draws into a 32-bit top-down picture and returns its pixels.
template <class Paint>
std::vector<DWORD> Picture(int width, int height, Paint paint)
{
    ScreenDC screen;
    MemoryDC memory(screen.dc);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    ScopedGdiObject picture(::CreateDIBSection(screen.dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!screen.dc || !memory.dc || !picture || width <= 0 || height <= 0) return {};
    HGDIOBJ old = ::SelectObject(memory.dc, picture.Get());
    bool painted = paint(memory.dc, screen.dc);
    ::GdiFlush();
    ::SelectObject(memory.dc, old);
    if (!painted) return {};
    const DWORD* first = static_cast<const DWORD*>(bits);
    std::vector<DWORD> pixels(first, first + static_cast<size_t>(width) * static_cast<size_t>(height));
    for (DWORD& p : pixels) p &= 0x00FFFFFF;
    return pixels;
}

} // namespace

std::vector<DWORD> CaptureScreen(const RECT& rc)
{
    int width = rc.right - rc.left, height = rc.bottom - rc.top;
    return Picture(width, height, [&](HDC memory, HDC screen) {
        return ::BitBlt(memory, 0, 0, width, height, screen, rc.left, rc.top, SRCCOPY) != FALSE;
    });
}

std::vector<DWORD> CaptureWindow(HWND wnd, RECT& rc)
{
    if (!::IsWindow(wnd)) return {};
    // Windows of other prefixes (other test runs) share the screen at the same
    // place, and a window already first in its own program's order is not
    // raised again by HWND_TOP under Wine. Passing through the topmost band
    // raises it above them all; a window that was topmost stays so.
    // Asynchronous, so a busy program does not block the driver; the program
    // repaints what the raise uncovers from its own loop.
    HWND top = ::GetAncestor(wnd, GA_ROOT);
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS;
    bool wasTopmost = (::GetWindowLongA(top, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    ::SetWindowPos(top, HWND_TOPMOST, 0, 0, 0, 0, flags);
    if (!wasTopmost) ::SetWindowPos(top, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    DWORD_PTR ignored;
    ::SendMessageTimeoutA(top, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
    std::vector<DWORD> last;
    for (int tries = 0; tries < 20; ++tries) {
        if (!::GetWindowRect(wnd, &rc)) return {};
        std::vector<DWORD> now = CaptureScreen(rc);
        if (!now.empty() && now == last) return now;
        last.swap(now);
        ::Sleep(50);
    }
    return last;
}

std::vector<DWORD> RenderIcon(HICON icon, int width, int height, COLORREF background)
{
    return Picture(width, height, [&](HDC memory, HDC) {
        RECT all = {0, 0, width, height};
        ScopedGdiObject brush(::CreateSolidBrush(background));
        ::FillRect(memory, &all, static_cast<HBRUSH>(brush.Get()));
        return ::DrawIconEx(memory, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL) != FALSE;
    });
}

} // namespace uid
