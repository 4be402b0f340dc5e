#pragma once
// The closing panel after an installation on Windows 2000/XP: plug the logger
// in now (blinking attention icon), and the pages of the system's
// found-new-hardware wizard that will follow, one button per page.
#include "framework/dialog.h"
#include "framework/handles.h"
#include "ui/blink_states.h"

class CDlg_Fine_XP : public CDialog {
public:
    explicit CDlg_Fine_XP(CWnd* parent = nullptr);

    // Windows must restart before the logger is plugged in: the plug-in
    // line says so instead.
    bool m_bRestartFirst = false;
    BYTE m_bBlinkOn = AttentionHidden;  // an AttentionPhase
    CStatic m_stcPicture;
    CStatic m_stcPlugIn;
    CStatic m_stcPage1Note;
    CStatic m_stcWizardNote;
    CStatic m_icoAttention;
    CButton m_btnPage1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTimer(UINT_PTR id);
    void OnPage1();
    void OnPage2();
    void OnPage3();
    DECLARE_MESSAGE_MAP()

private:
    void ShowPage(UINT bitmapId);
    // The screenshot a page button loaded last, kept while the picture shows it.
    ScopedGdiObject m_bmpCurrent;
};
