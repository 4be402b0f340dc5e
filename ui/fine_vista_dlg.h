#pragma once
// The closing panel after an installation on Windows Vista and later: Windows
// now installs the device by itself; plug the logger in (blinking attention
// icon); a picture of the balloons the system will show.
#include "framework/dialog.h"
#include "ui/blink_states.h"

class CDlg_Fine_Vista : public CDialog {
public:
    explicit CDlg_Fine_Vista(CWnd* parent = nullptr);

    // Windows must restart before the logger is plugged in: the plug-in
    // line says so instead.
    bool m_bRestartFirst = false;
    BYTE m_bBlinkOn = AttentionHidden;  // an AttentionPhase
    CStatic m_stcAnnouncement;
    CStatic m_stcPlugIn;
    CStatic m_icoAttention;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()
};
