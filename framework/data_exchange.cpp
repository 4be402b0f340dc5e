/*
 * Ties dialog controls to members; m_bSaveAndValidate picks the direction for text and check
 * state, while binding a control ignores it.
 */
#include "framework/data_exchange.h"

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    control.Attach(pDX->Control(id));
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value)
{
    CWnd ctl(pDX->Control(id));
    if (pDX->m_bSaveAndValidate)
        value = ctl.GetWindowText();
    else
        ctl.SetWindowText(value);
}

// The button's state is stored unchanged, so a three-state box can also give 2
// (BST_INDETERMINATE).
void DDX_Check(CDataExchange* pDX, int id, int& value)
{
    HWND h = pDX->Control(id);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageA(h, BM_GETCHECK, 0, 0));
    else
        ::SendMessageA(h, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}
