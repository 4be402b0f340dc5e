// Recognising and reading the system's message boxes.
#include "tools/uidriver/uidriver.h"
#include "tools/uidriver/screen_capture.h"
#include "tools/uidriver/window_text.h"

namespace uid {
namespace {

const int kTextId = 0xFFFF;

bool IsTextStatic(const Control& c) { return (c.id & 0xFFFF) == kTextId && c.cls == "Static"; }
bool IsBoxButton(const Control& c) { return c.cls == "Button" && c.id >= IDOK && c.id <= IDCONTINUE; }

// Colours may be rounded on a screen of fewer colours.
bool Close(DWORD a, DWORD b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > 8 || d < -8) return false;
    }
    return true;
}

bool IsIconStatic(const Control& c)
{
    return c.cls == "Static" && (::GetWindowLongA(c.hwnd, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
}

HWND IconControl(HWND box)
{
    for (const Control& c : Controls(box))
        if (IsIconStatic(c)) return c.hwnd;
    return nullptr;
}

} // namespace

bool IsMessageBox(HWND dlg)
{
    if (ClassOf(dlg) != "#32770") return false;
    int texts = 0, buttons = 0;
    for (const Control& c : Controls(dlg)) {
        if (IsTextStatic(c)) ++texts;
        else if (IsBoxButton(c)) buttons += c.visible ? 1 : 0;
        else if (!IsIconStatic(c)) return false;
    }
    return texts == 1 && buttons > 0;
}

std::string MessageBoxText(HWND box)
{
    for (const Control& c : Controls(box))
        if (IsTextStatic(c)) return c.text;
    return std::string();
}

UINT MessageBoxIcon(HWND box)
{
    HWND icon = IconControl(box);
    if (!icon || !::IsWindowVisible(icon)) return 0;
    RECT rc;
    std::vector<DWORD> shown = CaptureWindow(icon, rc);
    if (shown.empty()) return 0;
    // The icon handle the box holds belongs to its own process (under Wine a
    // system icon has another handle in every process), so the picture on the
    // screen is compared with each system icon drawn here, on its opaque pixels.
    const struct { LPCSTR id; UINT style; } kinds[] = {
        {IDI_HAND, MB_ICONSTOP}, {IDI_QUESTION, MB_ICONQUESTION},
        {IDI_EXCLAMATION, MB_ICONEXCLAMATION}, {IDI_ASTERISK, MB_ICONINFORMATION},
    };
    int width = rc.right - rc.left, height = rc.bottom - rc.top;
    UINT best = 0;
    double bestShare = 0.9;
    for (const auto& k : kinds) {
        HICON candidate = ::LoadIconA(nullptr, k.id);
        std::vector<DWORD> onBlack = RenderIcon(candidate, width, height, RGB(0, 0, 0));
        std::vector<DWORD> onWhite = RenderIcon(candidate, width, height, RGB(255, 255, 255));
        if (onBlack.size() != shown.size() || onWhite.size() != shown.size()) continue;
        size_t opaque = 0, same = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            if (onBlack[i] != onWhite[i]) continue;
            ++opaque;
            if (Close(onBlack[i], shown[i])) ++same;
        }
        double share = opaque ? static_cast<double>(same) / static_cast<double>(opaque) : 0.0;
        if (share > bestShare) { bestShare = share; best = k.style; }
    }
    return best;
}

} // namespace uid
