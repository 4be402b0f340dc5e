// The start-up and memory baseline: a plain Win32 program that shows one modal
// dialog from its own template and ends when it is closed.
#include <windows.h>
#include "bench/bench_dialog.h"

namespace {
INT_PTR CALLBACK DialogProc(HWND dlg, UINT message, WPARAM wp, LPARAM)
{
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
        ::EndDialog(dlg, LOWORD(wp));
        return TRUE;
    }
    return FALSE;
}
} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    return static_cast<int>(::DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_BENCH_DIALOG), nullptr, DialogProc, 0));
}
