#pragma once
// The panels' blink timers and the states their ticks step through. Every
// blinker is a one-shot timer that re-arms itself for the next phase.
#include <windows.h>

// The main panel's hint and the first-installation panel's attention icon.
const UINT_PTR kBlinkTimer = 22;
// The attention icon of the finishing panels.
const UINT_PTR kFinishBlinkTimer = 32;

// The main panel's hint (m_nBlink): what the next tick does.
enum HintBlink : BYTE {
    HintShowNext = 0,   // show the icon and the hint text, then HintShown
    HintShown = 1,      // hide the icon, then HintShowNext
    HintClose = 0x80,   // close the panel as with OK
    HintSteady = 0xCB,  // show the icon and the hint text, and stay so
};

// The attention icon's phase (m_bBlinkOn) in the other panels.
enum AttentionPhase : BYTE {
    AttentionHidden = 0,  // hidden, or the blinker just started: the next tick shows it
    AttentionShown = 1,   // shown: the next tick hides it
};
