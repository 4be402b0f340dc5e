#pragma once
// The finishing panels' attention icon: shown for 800 ms, hidden for 200 ms.
#include <windows.h>
#include "framework/dialog.h"
#include "ui/blink_states.h"

// One tick: switch the icon to the other phase and arm the timer for it.
void NextAttentionPhase(CDialog& panel, UINT_PTR timer, const CWnd& icon, BYTE& shown);
