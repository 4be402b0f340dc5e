#pragma once
// Drives another program's dialogs from outside, as a user would: it finds the
// windows, reads the controls, presses buttons and keys, answers message boxes
// and copies a window's picture from the screen. It must run in the same Wine
// prefix (the same window station) as the program it drives.
#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include "framework/handles.h"

namespace uid {

struct Control {
    HWND hwnd;
    int id;
    std::string cls;
    std::string text;
    bool visible;   // the control's own WS_VISIBLE, whatever its dialog's state
    bool enabled;
    bool checked;   // check boxes and radio buttons; false for every other control
    RECT rect;      // screen coordinates
};

struct Window {
    HWND hwnd;
    DWORD pid;
    std::string cls;
    std::string title;
    bool visible;
    bool enabled;
};

// A started program (CreateProcess), killed in the destructor if still running.
class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // A path that starts with '/' is a host path (as the build hands it over)
    // and is turned into the Windows path Wine maps it to.
    bool Start(const std::string& exePath, const std::string& args = "", const std::string& workDir = "");
    // The same program with exactly this command line, as a shell would write
    // it (say "Korvel" typed in the program's folder).
    bool StartAs(const std::string& exePath, const std::string& commandLine, const std::string& workDir);
    DWORD Pid() const { return m_pid; }
    bool Running() const;
    bool WaitExit(DWORD timeoutMs, DWORD* exitCode = nullptr);
    void Kill();

private:
    ScopedHandle m_process;
    DWORD m_pid = 0;
};

// The Windows path of a host path ("/..."), as Wine maps it; other paths as given.
std::string WindowsPath(const std::string& path);

// Visible top-level windows of that process (every process when pid is 0),
// enabled or not, topmost first.
std::vector<Window> TopWindows(DWORD pid);
bool WaitForWindow(DWORD pid, const std::function<bool(const Window&)>& match, DWORD timeoutMs, Window& found);
// The process's newest visible dialog (class "#32770"): the one a user could
// act on, i.e. enabled (a modal box disables its owner), topmost first.
bool WaitForDialog(DWORD pid, DWORD timeoutMs, Window& found);
// The same choice among the given windows (topmost first).
bool NewestDialog(const std::vector<Window>& windows, Window& found);
// A wait sized for a native run, times KORVEL_TIMEOUT_SCALE (a whole number,
// default 1) where the tests run slower, as in an emulated PC. Every wait of
// this library (WaitUntil, WaitExit) is scaled already.
DWORD ScaledTimeout(DWORD ms);
// Polls `done` every 20 ms until it holds or the time is up.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs);

std::vector<Control> Controls(HWND dlg);   // every child control, in tab order
bool FindControl(HWND dlg, int id, Control& out);
// The text of one control, or "" when there is no such control.
std::string ControlText(HWND dlg, int id);

// A system message box: a static text with id 0xFFFF, buttons with ids 1..11
// and an optional icon static, nothing else.
bool IsMessageBox(HWND dlg);
std::string MessageBoxText(HWND box);
// MB_ICONSTOP, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONINFORMATION or 0.
UINT MessageBoxIcon(HWND box);

// A user's click on an enabled, visible button of an enabled dialog; the click
// is posted, so a modal box it opens does not block the caller. False (and
// nothing sent) when a user could not click that button.
bool Click(HWND dlg, int id);
// Keys as the keyboard delivers them: to the focused control of that dialog,
// through the dialog manager. False when the dialog is disabled.
bool PressEnter(HWND dlg);
bool PressEscape(HWND dlg);
bool SendSysClose(HWND dlg);                 // the close command (SC_CLOSE)
// Presses a button of a message box (IDOK, IDYES, IDNO, IDCANCEL, IDRETRY...)
// and waits until the box has closed; false when it has no such button or stays.
bool Answer(HWND box, int buttonId);

// The window's screen area, copied from the screen, as a 24-bit BMP. The
// window is raised first: other programs' windows (other test runs too) may
// cover it. Measured under Wine: a window whose own message box is open is not
// raised above other programs' windows; take the picture of the box then.
bool SaveScreenshot(HWND wnd, const std::string& bmpPath);

// One line per control: id, class, visible, enabled, text (escaped).
std::string Describe(HWND dlg);

} // namespace uid
