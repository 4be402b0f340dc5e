#include "ui/fine_xp_dlg.h"
#include <utility>
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "resources/resource.h"
#include "ui/attention_blink.h"
#include "ui/panel_text.h"
#include "install/korvel_state.h"

BEGIN_MESSAGE_MAP(CDlg_Fine_XP, CDialog)
    ON_BN_CLICKED(IDC_FINEXP_EXIT, OnOK)
    ON_BN_CLICKED(IDOK, OnOK)
    ON_BN_CLICKED(IDC_FINEXP_PAGE1, OnPage1)
    ON_BN_CLICKED(IDC_FINEXP_PAGE2, OnPage2)
    ON_BN_CLICKED(IDC_FINEXP_PAGE3, OnPage3)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CDlg_Fine_XP::CDlg_Fine_XP(CWnd* parent) : CDialog(IDD_FINE_XP, parent) {}

// The framework runs this at start and once more when OK is accepted; the
// panel does its set-up here.
void CDlg_Fine_XP::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FINEXP_PICTURE, m_stcPicture);
    DDX_Control(pDX, IDC_FINEXP_PLUGIN, m_stcPlugIn);
    DDX_Control(pDX, IDC_FINEXP_PAGE1_NOTE, m_stcPage1Note);
    DDX_Control(pDX, IDC_FINEXP_WIZARD_NOTE, m_stcWizardNote);
    DDX_Control(pDX, IDC_FINEXP_ATTENTION, m_icoAttention);
    DDX_Control(pDX, IDC_FINEXP_PAGE1, m_btnPage1);

    m_bBlinkOn = AttentionHidden;
    SetTimer(kFinishBlinkTimer, 100);
    SetTextWithFont(m_stcPlugIn, PlugInText(m_bRestartFirst));
    m_stcPage1Note.SetFont(State().m_DialogFont);
    m_stcPage1Note.ShowWindow(SW_SHOW);
    m_stcPage1Note.SetWindowText(GetMessageText(MsgXpPanelNote));
    SetTextWithFont(m_stcWizardNote, GetMessageText(MsgTwoOrThreePanels));
    SetTextWithFont(*this, PanelCaption());
    // Through the dialog manager, so that the page-1 button also becomes the
    // default button and Enter presses it rather than OK.
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_btnPage1.GetSafeHwnd()), TRUE);
}

void CDlg_Fine_XP::OnTimer(UINT_PTR id)
{
    KillTimer(id);
    Default();
    m_stcPlugIn.SetWindowText(PlugInText(m_bRestartFirst));
    NextAttentionPhase(*this, kFinishBlinkTimer, m_icoAttention, m_bBlinkOn);
}

void CDlg_Fine_XP::OnPage1()
{
    ShowPage(IDB_BITMAP179);
    m_stcPage1Note.ShowWindow(SW_SHOW);
    m_stcPage1Note.SetWindowText(GetMessageText(MsgXpPanelNote));
    m_stcPlugIn.SetWindowText(PlugInText(m_bRestartFirst));
}

void CDlg_Fine_XP::OnPage2()
{
    ShowPage(IDB_BITMAP180);
    m_stcPage1Note.ShowWindow(SW_HIDE);
    m_stcPlugIn.SetWindowText(PlugInText(m_bRestartFirst));
}

void CDlg_Fine_XP::OnPage3()
{
    ShowPage(IDB_BITMAP181);
    m_stcPage1Note.ShowWindow(SW_HIDE);
    m_stcPlugIn.SetWindowText(PlugInText(m_bRestartFirst));
}

void CDlg_Fine_XP::ShowPage(UINT bitmapId)
{
    ScopedGdiObject page(::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(bitmapId)));
    m_stcPicture.SetBitmap(static_cast<HBITMAP>(page.Get()));
    m_stcPicture.RedrawNow();
    // Only now that the control shows the new page may the previous one go.
    m_bmpCurrent = std::move(page);
}
