#pragma once
// Small helpers that every panel uses for its texts.
#include <string>
#include "framework/wnd.h"

// Gives the control the shared dialog font, then the text.
void SetTextWithFont(const CWnd& control, const std::string& text);
// Caption of a panel: message 202 on 64-bit Windows, message 101 otherwise.
std::string PanelCaption();
// Messages 119 to 122 joined: the quit question of a first installation.
std::string FirstInstallQuitQuestion();
// The finishing panels' plug-in line: plug the logger in now (message 194),
// or, when Windows must restart first, restart it before.
std::string PlugInText(bool restartFirst);
