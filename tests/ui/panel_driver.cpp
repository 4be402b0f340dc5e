/*
 * Drives modal dialogs from the thread that shows them. A thread timer fires inside the dialog's
 * own message loop, and Poll hands each newly shown panel to the next queued script, which clicks,
 * presses keys and reads controls by direct calls. TickRecorder watches the thread's timer
 * messages through a hook, and After runs a function once from a timer of its own. The queue,
 * timer and recorder are shared by the whole file, so calls belong on the panels' thread.
 */
#include "ui/panel_driver.h"
#include <cstdlib>
#include <deque>
#include "catalogue/catalogue.h"
#include "tools/uidriver/uidriver.h"

namespace paneltest {

namespace {

const char kSeen[] = "paneltest.seen";
std::deque<Script> g_scripts;
UINT_PTR g_timer = 0;

bool IsPanel(HWND wnd)
{
    char cls[16] = {};
    ::GetClassNameA(wnd, cls, sizeof cls);
    return std::string(cls) == "#32770";
}

BOOL CALLBACK FindNewPanel(HWND wnd, LPARAM lp)
{
    // The kSeen property marks a panel that has had its script, so one that stays open is not
    // given a second.
    if (IsPanel(wnd) && ::IsWindowVisible(wnd) && !::GetPropA(wnd, kSeen)) {
        *reinterpret_cast<HWND*>(lp) = wnd;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK Poll(HWND, UINT, UINT_PTR, DWORD)
{
    HWND panel = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindNewPanel, reinterpret_cast<LPARAM>(&panel));
    if (!panel || g_scripts.empty()) return;
    ::SetPropA(panel, kSeen, reinterpret_cast<HANDLE>(1));
    // Taken off the queue, and the timer stopped if it was the last, before it runs: a script may
    // open another panel, whose message loop calls Poll again, or queue more through WhenShown.
    Script script = std::move(g_scripts.front());
    g_scripts.pop_front();
    if (g_scripts.empty()) {
        ::KillTimer(nullptr, g_timer);
        g_timer = 0;
    }
    script(panel);
}

TickRecorder* g_recorder = nullptr;

} // namespace

void WhenShown(std::vector<Script> scripts)
{
    g_scripts.assign(scripts.begin(), scripts.end());
    if (!g_timer) g_timer = ::SetTimer(nullptr, 0, 20, Poll);
}

size_t PendingScripts()
{
    // Scripts still queued are those whose panel never appeared.
    size_t n = g_scripts.size();
    g_scripts.clear();
    if (g_timer) ::KillTimer(nullptr, g_timer);
    g_timer = 0;
    return n;
}

void Click(HWND dlg, int id)
{
    ::SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dlg, id)));
}

void PressKey(HWND dlg, WPARAM vk)
{
    // What the modal loop does with a key message, done at once so that the
    // caller sees its effect when this returns.
    HWND focus = ::GetFocus();
    // The key goes to the focused control only if it belongs to dlg, otherwise to dlg itself.
    MSG down = { focus && ::IsChild(dlg, focus) ? focus : dlg, WM_KEYDOWN, vk, 0, ::GetTickCount(), {} };
    if (!::IsDialogMessageA(dlg, &down)) {
        ::TranslateMessage(&down);
        ::DispatchMessageA(&down);
    }
}

std::string Text(HWND wnd)
{
    int n = ::GetWindowTextLengthA(wnd);
    // One character more for the null that GetWindowTextA writes; it is cut off again below.
    std::string s(static_cast<size_t>(n) + 1, '\0');
    ::GetWindowTextA(wnd, &s[0], n + 1);
    s.resize(static_cast<size_t>(n));
    return s;
}

std::string Text(HWND dlg, int id) { return Text(::GetDlgItem(dlg, id)); }

bool Visible(HWND dlg, int id)
{
    // Reads the control's own style, since IsWindowVisible would also say no while the dialog is
    // hidden.
    return (::GetWindowLongA(::GetDlgItem(dlg, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

bool Enabled(HWND dlg, int id) { return ::IsWindowEnabled(::GetDlgItem(dlg, id)) != FALSE; }

bool Ended(HWND dlg) { return !::IsWindowVisible(dlg); }

TickRecorder::TickRecorder(HWND dlg, UINT_PTR timerId, int iconId, int textId, OnTick onTick)
    : m_dlg(dlg), m_timerId(timerId), m_iconId(iconId), m_textId(textId), m_onTick(std::move(onTick))
{
    g_recorder = this;
    m_hook = ::SetWindowsHookExA(WH_GETMESSAGE, Hook, nullptr, ::GetCurrentThreadId());
}

TickRecorder::~TickRecorder()
{
    ::UnhookWindowsHookEx(m_hook);
    g_recorder = nullptr;
}

LRESULT CALLBACK TickRecorder::Hook(int code, WPARAM wp, LPARAM lp)
{
    const MSG* msg = reinterpret_cast<const MSG*>(lp);
    TickRecorder* r = g_recorder;
    // PM_REMOVE leaves out messages that are only peeked at, which would be counted twice.
    // Requiring a window leaves out thread timers such as Poll's.
    const bool tick = code == HC_ACTION && wp == PM_REMOVE && r && msg->message == WM_TIMER && msg->hwnd &&
                      msg->wParam == r->m_timerId;
    // Created without a dialog, the recorder adopts the first panel that gets this timer's
    // message.
    if (tick && !r->m_dlg && IsPanel(msg->hwnd)) r->m_dlg = msg->hwnd;
    if (tick && msg->hwnd == r->m_dlg) {
        // The hook runs before the message is dispatched, so this is the state before the panel
        // handles the tick.
        r->ticks.push_back({ ::GetTickCount(), Visible(r->m_dlg, r->m_iconId),
                             r->m_textId ? Text(r->m_dlg, r->m_textId) : std::string() });
        r->m_onTick(r->ticks.size() - 1, r->m_dlg);
    }
    return ::CallNextHookEx(nullptr, code, wp, lp);
}

bool PrefixIs64()
{
    const char* arch = std::getenv("KORVEL_TEST_ARCH");
    return arch && std::string(arch) == "64";
}

std::string ExpectedPanelCaption() { return GetMessageText(PrefixIs64() ? 202 : 101); }

namespace {
std::vector<std::pair<UINT_PTR, std::function<void()>>> g_after;

void CALLBACK RunAfter(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    for (auto it = g_after.begin(); it != g_after.end(); ++it) {
        if (it->first != id) continue;
        // Moved out and erased before the call, because fn may call After, which can reallocate
        // g_after and invalidate the iterator.
        std::function<void()> fn = std::move(it->second);
        g_after.erase(it);
        fn();
        return;
    }
}
} // namespace

void After(DWORD ms, std::function<void()> fn)
{
    g_after.emplace_back(::SetTimer(nullptr, 0, ms, RunAfter), std::move(fn));
}

void TryToLeave(HWND dlg, std::function<void(bool stillOpen)> then)
{
    PressKey(dlg, VK_ESCAPE);
    ::PostMessageA(dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
    ::PostMessageA(dlg, WM_CLOSE, 0, 0);
    // Posted messages come before timer messages: by then all three were handled.
    After(200, [dlg, then] { then(!Ended(dlg)); });
}

DWORD TickLateness(DWORD nativeMs)
{
    return uid::ScaledTimeout(nativeMs);
}

} // namespace paneltest
