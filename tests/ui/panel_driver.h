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

// What a tick of timer 22 found on arrival, before the panel handled it.
struct Tick {
    DWORD time;
    bool iconVisible;
    std::string text;
};

// Runs `fn` once, `ms` from now, from this thread's message loop.
void After(DWORD ms, std::function<void()> fn);

// Records every tick of timer 22 that reaches `dlg`, with the state of one icon
// and one text control, and calls `onTick` with the index of each tick recorded.
class TickRecorder {
public:
    using OnTick = std::function<void(size_t index, HWND dlg)>;
    TickRecorder(HWND dlg, int iconId, int textId, OnTick onTick);
    ~TickRecorder();
    TickRecorder(const TickRecorder&) = delete;
    TickRecorder& operator=(const TickRecorder&) = delete;
    std::vector<Tick> ticks;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp);
    HWND m_dlg;
    int m_iconId, m_textId;
    OnTick m_onTick;
    HHOOK m_hook;
};

// Caption every panel but the run-as-administrator one carries in this prefix.
std::string ExpectedPanelCaption();
bool PrefixIs64();

} // namespace paneltest
