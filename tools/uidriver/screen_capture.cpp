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
