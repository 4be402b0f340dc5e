/*
 * Puts up the instructions that come before a first installation. OnInitDialog fills the controls
 * and calls StartBlink, which stores the instruction text and sets a timer; OnTimer then shows and
 * hides the icon in turn, setting the timer anew for each phase. A confirmed CANCEL sets
 * m_bAbandon in the shared state, while START closes the panel and leaves that flag as it was.
 */
#include "ui/install_type_dlg.h"
#include "install/korvel_state.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "framework/message_box.h"
#include "resources/resource.h"
#include "ui/panel_text.h"

BEGIN_MESSAGE_MAP(CDlgInstallType, CDialog)
    ON_WM_TIMER()
    ON_BN_CLICKED(IDCANCEL, OnCancelButton)
    ON_BN_CLICKED(IDOK, OnOK)
END_MESSAGE_MAP()

CDlgInstallType::CDlgInstallType(CWnd* parent) : CDialog(IDD_INSTALL_TYPE, parent) {}

void CDlgInstallType::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PANEL_TEXT, m_editText);
    DDX_Control(pDX, IDC_INSTRUCTION, m_stcInstruction);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_ATTENTION_ICON, m_icoAttention);
    DDX_Control(pDX, IDOK, m_btnStart);
}

BOOL CDlgInstallType::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(State().m_DialogFont);
    SetWindowText(PanelCaption());
    SetTextWithFont(m_btnCancel, GetMessageText(MsgCancel));
    SetTextWithFont(m_btnStart, GetMessageText(MsgStart));
    StartBlink(GetMessageText(MsgDisconnectCable));
    m_editText.SetWindowText("\r\n" + GetMessageText(MsgFirstInstallation) + GetMessageText(MsgInstallBeforeColvane) + GetMessageText(MsgDoNotConnectYet) +
                             GetMessageText(MsgFollowProcedure) + GetMessageText(MsgConnectAfterInstall));
    return TRUE;  // the dialog manager focuses the first tab stop, START
}

void CDlgInstallType::StartBlink(const std::string& text)
{
    m_strBlinkText = text;
    // Starting from hidden makes the first tick take the showing branch, the one that also writes
    // the text.
    m_bBlinkOn = AttentionHidden;
    SetTimer(kBlinkTimer, 100);
}

void CDlgInstallType::OnTimer(UINT_PTR id)
{
    KillTimer(id);
    Default();
    // One cycle lasts 900 ms: 600 shown, 300 hidden. The text is written again at each showing, so
    // a later StartBlink text replaces the old one there.
    if (m_bBlinkOn != AttentionHidden) {
        m_bBlinkOn = AttentionHidden;
        m_icoAttention.ShowWindow(SW_HIDE);
        SetTimer(kBlinkTimer, 300);
        return;
    }
    m_stcInstruction.SetWindowText(m_strBlinkText);
    m_bBlinkOn = AttentionShown;
    m_icoAttention.ShowWindow(SW_SHOW);
    SetTimer(kBlinkTimer, 600);
}

void CDlgInstallType::OnCancelButton()
{
    // The question replaces the panel text for good, even when the answer is No.
    const std::string question = FirstInstallQuitQuestion();
    m_editText.SetWindowText(question);
    // No is the default button, so a stray Enter keeps the panel open.
    if (KvMessageBox(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2 | MB_SYSTEMMODAL) == IDYES) {
        State().m_bAbandon = 1;
        EndDialog(IDCANCEL);
    }
}
