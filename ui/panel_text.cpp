#include "ui/panel_text.h"
#include "app/korvel_app.h"
#include "app/platform.h"
#include "catalogue/catalogue.h"

void SetTextWithFont(const CWnd& control, const std::string& text)
{
    control.SetFont(App().m_DialogFont);
    control.SetWindowText(text);
}

std::string PanelCaption()
{
    return GetMessageText(Is64BitWindows() ? 202 : 101);
}

std::string FirstInstallQuitQuestion()
{
    return GetMessageText(119) + GetMessageText(120) + GetMessageText(121) + GetMessageText(122);
}
