#include "ui/panel_text.h"
#include "install/korvel_state.h"
#include "install/package_choice.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "catalogue/run_texts.h"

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
    // The exit question comes last, so the Yes and No buttons answer it and not the warnings.
    return GetMessageText(MsgNoDriverInstalled) + GetMessageText(MsgDoNotConnectUntilInstalled) + GetMessageText(MsgInstallBeforeColvaneShort) + GetMessageText(MsgExitQuestion);
}

std::string PlugInText(bool restartFirst)
{
    return restartFirst ? GetRunText(TxtRestartBeforePlugIn) : GetMessageText(MsgPlugInNow);
}
