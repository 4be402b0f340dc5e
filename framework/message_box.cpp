/*
 * Shows a message box through g_Win, first adding an icon suited to its buttons if the caller gave
 * none.
 */
#include "framework/message_box.h"
#include "framework/app.h"
#include "framework/seam.h"

UINT KvDefaultIcon(UINT type)
{
    // MB_YESNO (4) comes back as 0x24, while 0x14 already has an icon and is returned unchanged.
    if (type & MB_ICONMASK) return type;
    switch (type & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
        return type | MB_ICONEXCLAMATION;
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return type | MB_ICONQUESTION;
    default:
        return type;
    }
}

int KvMessageBox(const std::string& text, UINT type)
{
    HWND owner = ::GetActiveWindow();
    return g_Win.MessageBoxA(owner, text.c_str(), KvAppName().c_str(), KvDefaultIcon(type));
}
