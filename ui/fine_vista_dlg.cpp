/*
 * Fills the closing panel's texts and keeps its attention icon blinking: the data exchange arms a
 * one-shot timer, and each tick leaves the next phase to NextAttentionPhase, which arms the timer
 * again.
 */
#include "ui/fine_vista_dlg.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "resources/resource.h"
#include "ui/attention_blink.h"
#include "ui/panel_text.h"

BEGIN_MESSAGE_MAP(CDlg_Fine_Vista, CDialog)
    ON_BN_CLICKED(IDOK, OnOK)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CDlg_Fine_Vista::CDlg_Fine_Vista(CWnd* parent) : CDialog(IDD_FINE_VISTA, parent) {}

// The framework runs this at start and once more when OK is accepted; the
// panel does its set-up here.
void CDlg_Fine_Vista::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FINEVISTA_ANNOUNCEMENT, m_stcAnnouncement);
    DDX_Control(pDX, IDC_FINEVISTA_PLUGIN, m_stcPlugIn);
    DDX_Control(pDX, IDC_FINEVISTA_ATTENTION, m_icoAttention);

    SetTextWithFont(m_stcAnnouncement, GetMessageText(MsgVistaInstallStarts));
    // The line is chosen during the exchange, so m_bRestartFirst must be set before DoModal.
    SetTextWithFont(m_stcPlugIn, PlugInText(m_bRestartFirst));
    SetTextWithFont(*this, PanelCaption());
    m_bBlinkOn = AttentionHidden;
    SetTimer(kFinishBlinkTimer, 100);
}

void CDlg_Fine_Vista::OnTimer(UINT_PTR id)
{
    // A Windows timer repeats until killed; stopping it lets every phase have its own length.
    KillTimer(id);
    Default();
    NextAttentionPhase(*this, kFinishBlinkTimer, m_icoAttention, m_bBlinkOn);
}
