#pragma once
// The run-as-administrator panel: how to start the program again from its
// desktop shortcut with the run-as-administrator command. The program ends after it.
#include "framework/dialog.h"

class CDlg_Vista1 : public CDialog {
public:
    explicit CDlg_Vista1(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    virtual void SetFonts();

    CStatic m_stcStepsSelect;
    CStatic m_stcStepsRun;
    CStatic m_stcState;
    CButton m_btnOk;
    CButton m_btnYes;
    CButton m_btnNo;
    CButton m_grpState;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOkButton();
    DECLARE_MESSAGE_MAP()
};
