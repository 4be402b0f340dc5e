/*
 * Offers a choice between reinstalling the driver and leaving. OnInitDialog fills the panel from
 * the shared state, and the two button handlers write the answer back there as flags before
 * closing. The main panel later reads m_bReinstall to choose its label.
 */
#include "ui/select_driver_dlg.h"
#include "install/korvel_state.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "resources/resource.h"
#include "ui/panel_text.h"

BEGIN_MESSAGE_MAP(CDlg_SelectDriverUSB, CDialog)
    ON_BN_CLICKED(IDCANCEL, OnExit)
    ON_BN_CLICKED(IDOK, OnReinstall)
END_MESSAGE_MAP()

CDlg_SelectDriverUSB::CDlg_SelectDriverUSB(CWnd* parent) : CDialog(IDD_SELECT_DRIVER_USB, parent) {}

void CDlg_SelectDriverUSB::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HEADING, m_stcHeading);
    DDX_Control(pDX, IDC_STATE_TEXT, m_stcState);
    DDX_Control(pDX, IDCANCEL, m_btnExit);
    DDX_Control(pDX, IDOK, m_btnReinstall);
}

void CDlg_SelectDriverUSB::SetFonts()
{
    HFONT font = State().m_DialogFont;
    SetFont(font);
    m_stcHeading.SetFont(font);
    m_stcState.SetFont(font);
    m_btnReinstall.SetFont(font);
    m_btnExit.SetFont(font);
}

BOOL CDlg_SelectDriverUSB::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFonts();
    SetWindowText(PanelCaption());
    m_stcHeading.SetWindowText(GetMessageText(MsgMaintenanceProcedure));
    // Only the value 1 counts as correctly installed; any other, 0 included, gives the
    // not-completely-installed text. The advice about exiting follows in both cases.
    m_stcState.SetWindowText(GetMessageText(State().m_nInstalledState == 1 ? MsgCorrectlyInstalled : MsgNotCompletelyInstalled) + GetMessageText(MsgExitIfWorking));
    m_btnReinstall.SetWindowText(GetMessageText(MsgReinstallDriver));
    m_btnExit.SetWindowText(GetMessageText(MsgExit));
    // Through the dialog manager, so that the focused EXIT also becomes the
    // button that Enter presses, although REINSTALL DRIVER is the template's default.
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_btnExit.GetSafeHwnd()), TRUE);
    return TRUE;
}

void CDlg_SelectDriverUSB::OnExit()
{
    CKorvelState& app = State();
    // The flags are set before the dialog ends, so they are in place when DoModal returns. The
    // main panel's EXIT and CANCEL skip their question when either m_bRunOver or m_bAbandon is
    // set.
    app.m_bShowMain = 0;
    app.m_bRunOver = 1;
    app.m_bAbandon = 1;
    EndDialog(IDCANCEL);
}

void CDlg_SelectDriverUSB::OnReinstall()
{
    State().m_bReinstall = 1;
    CDialog::OnOK();
}
