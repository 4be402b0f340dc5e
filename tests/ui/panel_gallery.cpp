// Shows one panel by name, in the system's language, for screenshots
// (tools/screenshots.sh): panel_gallery.exe about|main|installtype|maintenance|disconnect|vista1|newicon
#include <windows.h>
#include <cstring>
#include "support/test_app.h"
#include "catalogue/catalogue.h"
#include "ui/about_dlg.h"
#include "ui/disconn_dlg.h"
#include "ui/install_type_dlg.h"
#include "ui/korvel_dlg.h"
#include "ui/new_usb_icon_dlg.h"
#include "ui/select_driver_dlg.h"
#include "ui/vista1_dlg.h"

namespace {

// Stops a blinker once its icon is shown and its text written, so that the
// picture always has them.
BOOL CALLBACK FreezeBlinker(HWND wnd, LPARAM)
{
    // Icon 1072 goes with text control 1011 and icon 1073 with 1040; a window that lacks either
    // control of a pair is passed over.
    for (int icon : { 1072, 1073 }) {
        HWND ctl = ::GetDlgItem(wnd, icon);
        HWND text = ::GetDlgItem(wnd, icon == 1072 ? 1011 : 1040);
        // A text of one or two characters, such as a lone ".", does not count as written yet, so
        // the timer goes on until a longer one is in place.
        if (ctl && text && ::IsWindowVisible(ctl) && ::GetWindowTextLengthA(text) > 2) ::KillTimer(wnd, 22);
    }
    // TRUE keeps the enumeration going to the thread's other windows.
    return TRUE;
}

// The timer has no window of its own, so the modal loop inside DoModal dispatches it here while a
// panel is up.
void CALLBACK Poll(HWND, UINT, UINT_PTR, DWORD)
{
    ::EnumThreadWindows(::GetCurrentThreadId(), FreezeBlinker, 0);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR cmdLine, int)
{
    ::SetTimer(nullptr, 0, 30, Poll);
    SelectLanguage(false);
    CKorvelApp& app = App();
    app.m_nWinClass = WinClassNT5;
    app.m_nInstalledState = 0;
    app.m_bInstallMode = 1;
    app.m_bFirstInstall = 1;
    const char* name = cmdLine ? cmdLine : "";
    // The whole command line must equal a name: "about " with a trailing space matches nothing and
    // returns 2.
    if (!std::strcmp(name, "about")) { CAboutDlg d; d.DoModal(); }
    else if (!std::strcmp(name, "main")) { CKorvelDlg d; d.DoModal(); }
    else if (!std::strcmp(name, "installtype")) { CDlgInstallType d; d.DoModal(); }
    else if (!std::strcmp(name, "maintenance")) { app.m_nInstalledState = 2; CDlg_SelectDriverUSB d; d.DoModal(); }
    else if (!std::strcmp(name, "disconnect")) { CDlgDisconn d; d.DoModal(); }
    else if (!std::strcmp(name, "vista1")) { CDlg_Vista1 d; d.DoModal(); }
    else if (!std::strcmp(name, "newicon")) { CDlg_New_USB_Icon d; d.DoModal(); }
    else return 2;
    return 0;
}
