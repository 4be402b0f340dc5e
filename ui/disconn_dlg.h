#pragma once
// The disconnect prompt: a logger is plugged in. Either unplug it and go on,
// or give up and install later; with "go on" the panel closes only once the
// logger is no longer found. Its result is m_bAbandon.
#include "framework/dialog.h"

class CDlgDisconn : public CDialog {
public:
    explicit CDlgDisconn(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CButton m_btnContinue;
    CButton m_btnGiveUp;
    CStatic m_stcQuestion;
    CStatic m_stcHint;
    HICON m_hIcon = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnContinueClicked();
    void OnGiveUpClicked();
    DECLARE_MESSAGE_MAP()
};
