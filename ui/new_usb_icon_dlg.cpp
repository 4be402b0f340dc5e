#include "ui/new_usb_icon_dlg.h"
#include "install/korvel_state.h"
#include "resources/resource.h"
#include "ui/panel_text.h"

BEGIN_MESSAGE_MAP(CDlg_New_USB_Icon, CDialog)
    ON_BN_CLICKED(IDOK, OnOkButton)
    ON_BN_CLICKED(IDC_ICON_BUTTON, OnIconButton)
END_MESSAGE_MAP()

CDlg_New_USB_Icon::CDlg_New_USB_Icon(CWnd* parent) : CDialog(IDD_NEW_USB_ICON, parent) {}

void CDlg_New_USB_Icon::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ICON_BUTTON, m_btnIcon);
    DDX_Control(pDX, IDC_ICON_USE, m_stcUse);
}

BOOL CDlg_New_USB_Icon::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(State().m_DialogFont);
    SetWindowText(PanelCaption());
    // The texts stay as the resource has them, in every language.
    m_btnIcon.SetIcon(::LoadIconA(nullptr, IDI_QUESTION));
    return TRUE;  // the dialog manager focuses the first tab stop, OK
}

void CDlg_New_USB_Icon::OnOkButton()
{
    State().m_nAdminState = 3;
    CDialog::OnOK();
}

void CDlg_New_USB_Icon::OnIconButton()
{
    CDialog::OnOK();
}
