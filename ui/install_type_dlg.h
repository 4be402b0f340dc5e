#pragma once
// The opening panel of a first installation: what to do and not to do, a
// blinking attention icon, START or CANCEL. Its only result is m_bAbandon.
#include <string>
#include "framework/dialog.h"
#include "ui/blink_states.h"

class CDlgInstallType : public CDialog {
public:
    explicit CDlgInstallType(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // Shows `text` in the instruction line from the next tick on and blinks the icon.
    void StartBlink(const std::string& text);

    CEdit m_editText;
    CStatic m_stcInstruction;
    CButton m_btnCancel;
    CStatic m_icoAttention;
    CButton m_btnStart;
    BYTE m_bBlinkOn = AttentionHidden;  // an AttentionPhase
    std::string m_strBlinkText;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTimer(UINT_PTR id);
    void OnCancelButton();  // CANCEL, also Escape
    DECLARE_MESSAGE_MAP()
};
