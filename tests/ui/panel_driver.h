#pragma once
// Drives the program's modal panels from inside their own modal loops, as the
// dialog manager would see a user: scripts run once a panel is up, clicks come
// from the controls, keys go to the focused control.
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

namespace paneltest {

using Script = std::function<void(HWND)>;

// Each script runs, in order, on the next panel (dialog) of this thread that
// shows up after the previous script ran; it runs inside that panel's modal loop.
void WhenShown(std::vector<Script> scripts);
// Scripts not yet run (a panel that never appeared).
size_t PendingScripts();

void Click(HWND dlg, int id);        // BN_CLICKED from the control, as a mouse click does
// A key pressed on the focused control, handled by the dialog manager before this returns.
void PressKey(HWND dlg, WPARAM vk);
std::string Text(HWND wnd);
std::string Text(HWND dlg, int id);
bool Visible(HWND dlg, int id);      // the control's own visible style
bool Enabled(HWND dlg, int id);
// The panel ended (EndDialog hides it); it still exists until its loop returns.
bool Ended(HWND dlg);

// Runs `fn` once, `ms` from now, from this thread's message loop.
void After(DWORD ms, std::function<void()> fn);

// Every way out of a panel but its buttons: Escape, the close command and
// WM_CLOSE. `then` runs from the panel's modal loop once it has handled them
// all, told whether the panel is still open (a panel that refuses them only beeps).
void TryToLeave(HWND dlg, std::function<void(bool stillOpen)> then);

// How late a timer tick may come: `nativeMs` on a native run, scaled where
// the tests run slower (an emulated PC). A timer never fires early, so only
// lateness is scaled.
DWORD TickLateness(DWORD nativeMs);

// The timers that blink a panel's attention icon.
const UINT_PTR kHintTimerId = 22;    // main panel and install type panel
const UINT_PTR kFinishTimerId = 32;  // finishing panels

// What a tick of a blink timer found on arrival, before the panel handled it.
struct Tick {
    DWORD time;
    bool iconVisible;
    std::string text;  // empty when no text control is watched
};

// Records every tick of timer `timerId` that reaches `dlg`, with the state of one
// icon and of one text control (none when `textId` is 0), and calls `onTick`
// with the index of each tick recorded. With `dlg` null it follows the first
// panel whose timer `timerId` ticks: made before that panel opens, it sees the
// very first tick however slowly the panel comes up.
class TickRecorder {
public:
    using OnTick = std::function<void(size_t index, HWND dlg)>;
    TickRecorder(HWND dlg, UINT_PTR timerId, int iconId, int textId, OnTick onTick);
    ~TickRecorder();
    TickRecorder(const TickRecorder&) = delete;
    TickRecorder& operator=(const TickRecorder&) = delete;
    std::vector<Tick> ticks;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp);
    HWND m_dlg;
    UINT_PTR m_timerId;
    int m_iconId, m_textId;
    OnTick m_onTick;
    HHOOK m_hook;
};

// Caption every panel but the run-as-administrator one carries in this prefix.
std::string ExpectedPanelCaption();
bool PrefixIs64();

} // namespace paneltest
