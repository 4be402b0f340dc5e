#pragma once
// Data exchange between a dialog's controls and its members, both directions.
#include <windows.h>
#include <string>
#include "framework/wnd.h"

class CDataExchange {
public:
    CDataExchange(HWND dlg, bool save) : m_hDlg(dlg), m_bSaveAndValidate(save) {}
    HWND m_hDlg;
    bool m_bSaveAndValidate; // true: controls -> members
    HWND Control(int id) const { return ::GetDlgItem(m_hDlg, id); }
};

// Control member bound to the dialog's control of that id.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
// Member string <-> control text.
void DDX_Text(CDataExchange* pDX, int id, std::string& value);
// Check box state (BST_UNCHECKED/BST_CHECKED) <-> member.
void DDX_Check(CDataExchange* pDX, int id, int& value);
