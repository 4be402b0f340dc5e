/*
 * Flips the icon's visibility and starts the timer with the new phase's length, so each tick
 * schedules the next.
 */
#include "ui/attention_blink.h"

void NextAttentionPhase(CDialog& panel, UINT_PTR timer, const CWnd& icon, BYTE& shown)
{
    if (shown == AttentionHidden) {
        icon.ShowWindow(SW_SHOW);
        shown = AttentionShown;
        panel.SetTimer(timer, 800);
    } else {
        icon.ShowWindow(SW_HIDE);
        shown = AttentionHidden;
        panel.SetTimer(timer, 200);
    }
}
