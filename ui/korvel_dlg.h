#pragma once
// The main panel. It is also the working context of the installation run: the
// installation procedures are its methods (inherited) and keep the run's paths
// and results in its members.
#include <windows.h>
#include <ctime>
#include <string>
#include "install/install_procedures.h"
#include "ui/blink_states.h"

class CKorvelDlg : public CInstallProcedures {
public:
    explicit CKorvelDlg(CWnd* parent = nullptr);

    // Panel (main dialog).
    BOOL OnInitDialog() override;
    virtual void SetFonts();
    BOOL SetupPanel();

    // Installation run (START).
    void OnStart();

    HICON m_hIcon = nullptr;
    std::string m_strHint2;
    std::string m_strHint1;
    BYTE m_nBlink = HintShowNext;  // a HintBlink state
    BYTE m_nHintSel = 0;
    CButton m_btnStart;
    CEdit m_editRun;
    std::string m_strProgress;
    short m_nProgressCount = 0;
    CButton m_btnExit;
    CButton m_btnCancel;
    std::string m_strStatus;
    CEdit m_editStatus;
    CStatic m_stcHint;
    CStatic m_stcLabel;
    CStatic m_icoHint;

protected:
    void ShowProgress(const std::string& text) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSysCommand(UINT id, LPARAM lp);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnTimer(UINT_PTR id);
    void OnExitButton();    // button 1, also Enter
    void OnCancelButton();  // button 2, also Escape
    LRESULT OnGetDefId(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
