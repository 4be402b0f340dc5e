// Clicks and keys, delivered the way a user's mouse and keyboard deliver them.
#include "tools/uidriver/uidriver.h"
#include "tools/uidriver/window_text.h"

namespace uid {
namespace {

// A user can reach a dialog only while it is shown and not disabled by a modal
// box on top of it.
bool Reachable(HWND dlg)
{
    return ::IsWindow(dlg) && ::IsWindowVisible(dlg) && ::IsWindowEnabled(dlg);
}

// Keys are posted to the dialog's focused control, where the keyboard would
// deliver them, so the target's own modal loop hands them to its dialog
// manager (Enter: the focused or default button; Escape: IDCANCEL).
// SetForegroundWindow with SendInput works as well under Wine 8 without a
// window manager (measured), but the key then goes to whichever window is in
// the foreground when it is delivered, a state shared by every program in the
// prefix (and Windows refuses the foreground to a background process); a
// posted key reaches the dialog named.
bool PressKey(HWND dlg, WPARAM vk)
{
    if (!Reachable(dlg)) return false;
    DWORD thread = ::GetWindowThreadProcessId(dlg, nullptr);
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    HWND target = dlg;
    if (::GetGUIThreadInfo(thread, &info) && info.hwndFocus &&
        (info.hwndFocus == dlg || ::IsChild(dlg, info.hwndFocus)))
        target = info.hwndFocus;
    LPARAM down = 1 | (static_cast<LPARAM>(::MapVirtualKeyA(static_cast<UINT>(vk), MAPVK_VK_TO_VSC)) << 16);
    LPARAM up = down | 0xC0000000;
    return ::PostMessageA(target, WM_KEYDOWN, vk, down) && ::PostMessageA(target, WM_KEYUP, vk, up);
}

} // namespace

bool Click(HWND dlg, int id)
{
    if (!Reachable(dlg)) return false;
    HWND button = ::GetDlgItem(dlg, id);
    if (!button || lstrcmpiA(ClassOf(button).c_str(), "Button") != 0) return false;
    if (!::IsWindowVisible(button) || !::IsWindowEnabled(button)) return false;
    // BM_CLICK makes the button press and release itself, so BN_CLICKED comes
    // from the control as after a mouse click. Posted: a modal box opened by the
    // click keeps the target busy, and the caller must be free to answer it.
    return ::PostMessageA(button, BM_CLICK, 0, 0) != FALSE;
}

bool PressEnter(HWND dlg) { return PressKey(dlg, VK_RETURN); }
bool PressEscape(HWND dlg) { return PressKey(dlg, VK_ESCAPE); }

bool SendSysClose(HWND dlg)
{
    if (!Reachable(dlg)) return false;
    return ::PostMessageA(dlg, WM_SYSCOMMAND, SC_CLOSE, 0) != FALSE;
}

bool Answer(HWND box, int buttonId)
{
    // The click is posted: until the box has closed, a caller looking for the
    // program's next box would find this one again.
    return Click(box, buttonId) && WaitUntil([&] { return !::IsWindow(box); }, 10000);
}

} // namespace uid
