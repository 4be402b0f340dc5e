// Finding a program's windows and reading its controls.
#include "tools/uidriver/uidriver.h"
#include "tools/uidriver/window_text.h"
#include <cstdio>
#include <cstdlib>

namespace uid {
namespace {

const char kDialogClass[] = "#32770";

BOOL CALLBACK CollectTop(HWND hwnd, LPARAM param)
{
    auto* list = reinterpret_cast<std::vector<HWND>*>(param);
    list->push_back(hwnd);
    // TRUE keeps the enumeration going; the handles are only gathered here, and the slow text
    // queries run after it has ended.
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM param)
{
    auto* list = reinterpret_cast<std::vector<HWND>*>(param);
    list->push_back(hwnd);
    return TRUE;
}

// A picture static's window text is the reference to its image resource, not text.
bool IsPictureStatic(const std::string& cls, LONG style)
{
    // The type is one value in the masked bits, not a set of flags, so it is compared whole:
    // SS_ENHMETAFILE (0x0F) contains the bits of SS_ICON (0x03).
    LONG type = style & SS_TYPEMASK;
    return lstrcmpiA(cls.c_str(), "Static") == 0 &&
           (type == SS_ICON || type == SS_BITMAP || type == SS_ENHMETAFILE);
}

std::string Escaped(const std::string& text)
{
    std::string out;
    // Unsigned matters for the test below: as a signed char, 0xE9 would be -23, count as less than
    // 0x20 and be written as an escape.
    for (unsigned char c : text) {
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        default:
            if (c < 0x20) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                out += hex;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

} // namespace

std::vector<Window> TopWindows(DWORD pid)
{
    std::vector<HWND> all;
    ::EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&all));
    std::vector<Window> out;
    for (HWND h : all) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(h, &owner);
        if ((pid != 0 && owner != pid) || !::IsWindowVisible(h)) continue;
        out.push_back(Window{h, owner, ClassOf(h), TextOf(h), true, ::IsWindowEnabled(h) != FALSE});
    }
    return out;
}

DWORD ScaledTimeout(DWORD ms)
{
    // Read once, at the first call; a later change of the environment variable has no effect in
    // this process.
    static const DWORD scale = [] {
        char text[16] = "";
        DWORD n = ::GetEnvironmentVariableA("KORVEL_TIMEOUT_SCALE", text, sizeof text);
        // For a value that does not fit, the call returns the size needed, so n >= 16 is treated
        // like an unset variable. Text that is no number parses as 0 and ends as 1, as do negative
        // values.
        long value = (n > 0 && n < sizeof text) ? std::strtol(text, nullptr, 10) : 1;
        return value > 1 ? static_cast<DWORD>(value) : 1u;
    }();
    if (ms == INFINITE) return ms;
    // Multiplied in 64 bits: 3,000,000,000 ms times 2 does not fit a DWORD and becomes INFINITE -
    // 1, so a finite wait never turns into an endless one.
    const unsigned long long scaled = 1ull * ms * scale;
    return scaled < INFINITE ? static_cast<DWORD>(scaled) : INFINITE - 1;
}

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    timeoutMs = ScaledTimeout(timeoutMs);
    DWORD start = ::GetTickCount();
    for (;;) {
        if (done()) return true;
        // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10
        // it is 32 ms. The condition is tested before the time, so a timeout of 0 still tests it
        // once, and a slow condition can overrun the limit.
        if (::GetTickCount() - start >= timeoutMs) return false;
        ::Sleep(20);
    }
}

bool WaitForWindow(DWORD pid, const std::function<bool(const Window&)>& match, DWORD timeoutMs, Window& found)
{
    // The windows are listed anew at each poll, and found is written only on a match.
    return WaitUntil([&] {
        for (const Window& w : TopWindows(pid))
            if (match(w)) { found = w; return true; }
        return false;
    }, timeoutMs);
}

bool NewestDialog(const std::vector<Window>& windows, Window& found)
{
    // A modal box disables its owner, so the enabled dialog is the one a user
    // can act on; among several, the topmost.
    const Window* first = nullptr;
    for (const Window& w : windows) {
        if (w.cls != kDialogClass || !w.visible) continue;
        if (w.enabled) { found = w; return true; }
        // Remembers the topmost disabled dialog but keeps looking: for a disabled A above an
        // enabled B, B is chosen.
        if (!first) first = &w;
    }
    // With no enabled dialog the disabled one is returned and the result is still true, so
    // found.enabled tells the caller which case it got.
    if (first) found = *first;
    return first != nullptr;
}

bool WaitForDialog(DWORD pid, DWORD timeoutMs, Window& found)
{
    return WaitUntil([&] { return NewestDialog(TopWindows(pid), found); }, timeoutMs);
}

std::vector<Control> Controls(HWND dlg)
{
    // EnumChildWindows also goes into children of children, so controls nested in a child dialog
    // are listed too.
    std::vector<HWND> children;
    ::EnumChildWindows(dlg, CollectChild, reinterpret_cast<LPARAM>(&children));
    std::vector<Control> out;
    for (HWND h : children) {
        LONG style = ::GetWindowLongA(h, GWL_STYLE);
        std::string cls = ClassOf(h);
        bool checked = false;
        if (lstrcmpiA(cls.c_str(), "Button") == 0) {
            DWORD_PTR state = 0;
            // No reply in time leaves checked false, and so does the third state of a three-state
            // box, since only BST_CHECKED counts.
            if (::SendMessageTimeoutA(h, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, kReplyTimeoutMs, &state))
                checked = state == BST_CHECKED;
        }
        RECT rc = {};
        ::GetWindowRect(h, &rc);
        std::string text = IsPictureStatic(cls, style) ? std::string() : TextOf(h);
        out.push_back(Control{h, ::GetDlgCtrlID(h), cls, text, (style & WS_VISIBLE) != 0,
                              (style & WS_DISABLED) == 0, checked, rc});
    }
    return out;
}

bool FindControl(HWND dlg, int id, Control& out)
{
    // The first control in the list wins when ids repeat; out is left as it was when none matches.
    for (const Control& c : Controls(dlg))
        if (c.id == id) { out = c; return true; }
    return false;
}

std::string ControlText(HWND dlg, int id)
{
    // GetDlgItem looks at direct children only, unlike FindControl, but it spares querying every
    // other control.
    HWND h = ::GetDlgItem(dlg, id);
    return h ? TextOf(h) : std::string();
}

std::string Describe(HWND dlg)
{
    std::string out;
    for (const Control& c : Controls(dlg)) {
        char head[96];
        std::snprintf(head, sizeof head, "%6d %-10s %s %s%s \"", c.id, c.cls.c_str(),
                      c.visible ? "visible" : "hidden ", c.enabled ? "enabled " : "disabled",
                      c.checked ? " checked" : "");
        // Escaping keeps a text with line breaks on one line, so each control takes exactly one.
        out += head + Escaped(c.text) + "\"\n";
    }
    return out;
}

} // namespace uid
