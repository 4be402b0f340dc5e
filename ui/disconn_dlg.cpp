#include "ui/disconn_dlg.h"
#include "install/korvel_state.h"
#include "platform/platform.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "framework/message_box.h"
#include "resources/resource.h"
#include "ui/panel_text.h"

BEGIN_MESSAGE_MAP(CDlgDisconn, CDialog)
    ON_BN_CLICKED(IDC_CONTINUE_BOX, OnContinueClicked)
    ON_BN_CLICKED(IDC_GIVE_UP_BOX, OnGiveUpClicked)
    ON_BN_CLICKED(IDOK, OnOK)
END_MESSAGE_MAP()

CDlgDisconn::CDlgDisconn(CWnd* parent) : CDialog(IDD_DISCONN, parent)
{
    m_hIcon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
}

// Runs at start and again when OK is accepted: the continue option is always
// the one chosen when the exchange ends.
void CDlgDisconn::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CONTINUE_BOX, m_btnContinue);
    DDX_Control(pDX, IDC_GIVE_UP_BOX, m_btnGiveUp);
    m_btnContinue.SetCheck(BST_CHECKED);
    m_btnGiveUp.SetCheck(BST_UNCHECKED);
    DDX_Control(pDX, IDC_DISCONN_QUESTION, m_stcQuestion);
    DDX_Control(pDX, IDC_DISCONN_HINT, m_stcHint);
}

BOOL CDlgDisconn::OnInitDialog()
{
    CDialog::OnInitDialog();
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    HFONT font = State().m_DialogFont;
    SetFont(font);
    SetWindowText(PanelCaption());
    m_stcQuestion.SetFont(font);
    m_btnContinue.SetFont(font);
    m_btnGiveUp.SetFont(font);
    m_stcHint.SetFont(font);
    m_stcQuestion.SetWindowText(GetMessageText(MsgDisconnectQuestion));
    m_btnContinue.SetWindowText(GetMessageText(MsgDisconnectDevice));
    m_btnGiveUp.SetWindowText(GetMessageText(MsgCancelChoice));
    m_stcHint.SetWindowText(GetMessageText(MsgMakeSelection));
    return TRUE;  // the dialog manager focuses the first tab stop, OK
}

// The two boxes act as a pair of radio buttons: exactly one is ticked.
void CDlgDisconn::OnContinueClicked()
{
    m_btnContinue.SetCheck(BST_CHECKED);
    m_btnGiveUp.SetCheck(BST_UNCHECKED);
}

void CDlgDisconn::OnGiveUpClicked()
{
    m_btnContinue.SetCheck(BST_UNCHECKED);
    m_btnGiveUp.SetCheck(BST_CHECKED);
}

void CDlgDisconn::OnOK()
{
    if (m_btnGiveUp.GetCheck() == BST_CHECKED) {
        State().m_bAbandon = 1;
        CDialog::OnOK();
        return;
    }
    // Test afresh at every press; a handle found open is never kept.
    if (IsLoggerConnected()) {
        CloseLoggerHandle();
        KvMessageBox(GetMessageText(MsgPleaseDisconnect), MB_OK);
        return;
    }
    CDialog::OnOK();
}
