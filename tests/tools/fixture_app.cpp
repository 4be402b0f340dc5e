// The UI driver's test target: one dialog with controls of known ids, texts
// and states. "Count" counts clicks, and so would the disabled "Locked" and the
// hidden "Secret" if anything clicked them; "Boxes" shows the next message box of a
// fixed list and writes the answer. The exit code is the dialog's result plus
// ten times the number of counted clicks.
#include <windows.h>
#include <cstdio>
#include "fixture_ids.h"

namespace {

int g_clicks = 0;
int g_nextBox = 0;

struct Box { const char* text; UINT type; };
// Kept in step with the table in test_uidriver.cpp.
const Box kBoxes[] = {
    {"Stop here?\r\nSecond line", MB_OKCANCEL | MB_ICONSTOP},
    {"Go on?", MB_YESNO | MB_ICONQUESTION},
    {"Careful", MB_OK | MB_ICONEXCLAMATION},
    {"Done.", MB_OK | MB_ICONINFORMATION},
    {"Plain", MB_RETRYCANCEL},
};

void ShowNextBox(HWND dlg)
{
    const Box& box = kBoxes[g_nextBox];
    g_nextBox = (g_nextBox + 1) % static_cast<int>(sizeof kBoxes / sizeof kBoxes[0]);
    int answer = ::MessageBoxA(dlg, box.text, "Fixture", box.type);
    char text[32];
    std::snprintf(text, sizeof text, "answer: %d", answer);
    ::SetDlgItemTextA(dlg, IDC_ANSWER, text);
}

INT_PTR CALLBACK FixtureProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    if (msg == WM_INITDIALOG) {
        ::SetDlgItemTextA(dlg, IDC_NAME, "Sample name");
        ::CheckDlgButton(dlg, IDC_REMEMBER, BST_CHECKED);
        return TRUE;
    }
    if (msg != WM_COMMAND || HIWORD(wp) != BN_CLICKED) return FALSE;
    switch (LOWORD(wp)) {
    case IDC_COUNT:
    case IDC_LOCKED:
    case IDC_SECRET: {
        char text[32];
        std::snprintf(text, sizeof text, "clicks: %d", ++g_clicks);
        ::SetDlgItemTextA(dlg, IDC_COUNTER, text);
        return TRUE;
    }
    case IDC_BOXES:
        ShowNextBox(dlg);
        return TRUE;
    case IDOK:
    case IDCANCEL:
        ::EndDialog(dlg, LOWORD(wp));
        return TRUE;
    }
    return FALSE;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    INT_PTR result = ::DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_FIXTURE), nullptr, FixtureProc, 0);
    return static_cast<int>(result) + 10 * g_clicks;
}
