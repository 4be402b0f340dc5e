/*
 * Explains how to start the program as an administrator and waits for OK. OnInitDialog sets the
 * fonts, the texts and which buttons are visible, using m_nInstalledState from the shared state
 * for the state line. OnOkButton writes the acknowledgement back to that state before closing.
 */
#include "ui/vista1_dlg.h"
#include "install/korvel_state.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "resources/resource.h"

BEGIN_MESSAGE_MAP(CDlg_Vista1, CDialog)
    ON_BN_CLICKED(IDOK, OnOkButton)
END_MESSAGE_MAP()

CDlg_Vista1::CDlg_Vista1(CWnd* parent) : CDialog(IDD_VISTA1, parent) {}

void CDlg_Vista1::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STEPS_SELECT, m_stcStepsSelect);
    DDX_Control(pDX, IDC_STEPS_RUN, m_stcStepsRun);
    DDX_Control(pDX, IDC_VISTA_STATE, m_stcState);
    DDX_Control(pDX, IDOK, m_btnOk);
    DDX_Control(pDX, IDC_VISTA_YES, m_btnYes);
    DDX_Control(pDX, IDC_VISTA_NO, m_btnNo);
    DDX_Control(pDX, IDC_VISTA_STATE_FRAME, m_grpState);
}

void CDlg_Vista1::SetFonts()
{
    HFONT font = State().m_DialogFont;
    SetFont(font);
    m_grpState.SetFont(font);
    m_btnOk.SetFont(font);
    m_btnYes.SetFont(font);
    m_btnNo.SetFont(font);
    m_stcStepsSelect.SetFont(font);
    m_stcStepsRun.SetFont(font);
    m_stcState.SetFont(font);
}

BOOL CDlg_Vista1::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFonts();
    // The same caption on 32-bit and 64-bit Windows.
    SetWindowText(GetMessageText(MsgCaptionVista));
    m_btnOk.ShowWindow(SW_SHOW);
    // Yes and No are bound and given the font like the rest, but stay hidden, which leaves OK as
    // the one visible button of the three.
    m_btnYes.ShowWindow(SW_HIDE);
    m_btnNo.ShowWindow(SW_HIDE);
    m_stcStepsSelect.SetWindowText(GetMessageText(MsgSelectNewIcon));
    m_stcStepsRun.SetWindowText(GetMessageText(MsgRightClickRunAsAdmin));
    // Only 0 gives the not-installed text; every other value gives the not-completed one.
    m_stcState.SetWindowText(GetMessageText(State().m_nInstalledState == 0 ? MsgSoftwareNotInstalled : MsgInstallationNotCompleted));
    return TRUE;  // the dialog manager focuses the first visible tab stop, OK
}

void CDlg_Vista1::OnOkButton()
{
    // Written only on OK, so closing the panel another way leaves m_nAdminState as it was. The
    // desktop icon notice records its own OK in the same field as 3.
    State().m_nAdminState = 2;
    CDialog::OnOK();
}
