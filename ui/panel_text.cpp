#include "ui/panel_text.h"
#include "install/korvel_state.h"
#include "install/package_choice.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"

void SetTextWithFont(const CWnd& control, const std::string& text)
{
    control.SetFont(State().m_DialogFont);
    control.SetWindowText(text);
}

std::string PanelCaption()
{
    return GetMessageText(ChosenPackage().caption);
}

std::string FirstInstallQuitQuestion()
{
    return GetMessageText(MsgNoDriverInstalled) + GetMessageText(MsgDoNotConnectUntilInstalled) + GetMessageText(MsgInstallBeforeColvaneShort) + GetMessageText(MsgExitQuestion);
}
