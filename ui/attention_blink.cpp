#include "ui/attention_blink.h"

void NextAttentionPhase(CDialog& panel, UINT_PTR timer, const CWnd& icon, BYTE& shown)
{
    if (shown == 0) {
        icon.ShowWindow(SW_SHOW);
        shown = 1;
        panel.SetTimer(timer, 800);
    } else {
        icon.ShowWindow(SW_HIDE);
        shown = 0;
        panel.SetTimer(timer, 200);
    }
}
