#pragma once
// Pixels copied from the screen. Another process's window cannot be printed
// into our own DC under Wine (the picture comes back black), but the screen
// holds what the user sees.
#include <windows.h>
#include <vector>

namespace uid {

// 0x00RRGGBB pixels of a screen rectangle, rows top to bottom; empty on failure.
std::vector<DWORD> CaptureScreen(const RECT& rc);

// What the user sees of `wnd` (a window or one of its controls): its top-level
// window is raised first, since programs of other test runs share the screen,
// and the area is copied once it stops changing. Empty on failure.
std::vector<DWORD> CaptureWindow(HWND wnd, RECT& rc);

// An icon drawn at its place on a plain background, in the same layout.
std::vector<DWORD> RenderIcon(HICON icon, int width, int height, COLORREF background);

} // namespace uid
