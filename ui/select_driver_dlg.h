#pragma once
// The maintenance choice panel: an earlier driver was found. REINSTALL DRIVER
// sets m_bReinstall; EXIT ends the program after the panel.
#include "framework/dialog.h"

class CDlg_SelectDriverUSB : public CDialog {
public:
    explicit CDlg_SelectDriverUSB(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    virtual void SetFonts();

    CStatic m_stcHeading;
    CStatic m_stcState;
    CButton m_btnExit;
    CButton m_btnReinstall;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnExit();       // EXIT, also Escape and the close command
    void OnReinstall();  // REINSTALL DRIVER
    DECLARE_MESSAGE_MAP()
};
