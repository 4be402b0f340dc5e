#pragma once
// The desktop icon notice: a shortcut for this program is on the desktop and
// must be used with the run-as-administrator command. Only OK acknowledges it
// (m_nAdminState 3); the question-mark button just closes this showing.
#include "framework/dialog.h"

class CDlg_New_USB_Icon : public CDialog {
public:
    explicit CDlg_New_USB_Icon(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    CButton m_btnIcon;
    CStatic m_stcUse;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOkButton();
    void OnIconButton();
    DECLARE_MESSAGE_MAP()
};
