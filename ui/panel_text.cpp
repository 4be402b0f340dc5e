#include "ui/panel_text.h"
#include "install/korvel_state.h"
#include "platform/platform.h"
#include "catalogue/catalogue.h"

void SetTextWithFont(const CWnd& control, const std::string& text)
{
    control.SetFont(State().m_DialogFont);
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
