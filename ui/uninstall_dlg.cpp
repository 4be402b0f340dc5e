#include "ui/uninstall_dlg.h"
#include <ctime>
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "catalogue/removal_texts.h"
#include "install/korvel_state.h"
#include "install/removal_sequence.h"
#include "resources/resource.h"
#include "ui/panel_text.h"

namespace {

// Posted at the end of the set-up: the removal starts once the panel is shown.
const UINT kRemoveNow = WM_APP + 1;

// The panel during the removal. The removal blocks the message loop, so
// every change is drawn at once.
class CRemovalPanelWatcher : public CRemovalWatcher {
public:
    explicit CRemovalPanelWatcher(CKorvelDlg& dlg) : m_dlg(dlg) {}

    void RemovalStarting() override
    {
        m_dlg.m_btnStart.EnableWindow(FALSE);
        m_dlg.m_editRun.EnableWindow(TRUE);
        m_dlg.m_editRun.ShowWindow(SW_SHOW);
        m_dlg.m_strStatus.clear();
        m_dlg.UpdateData(FALSE);
        m_dlg.RedrawNow(true);
    }

    void RemovalOver(RemovalEnd end) override
    {
        const bool removed = end != RemovalEnd::Failed;
        m_dlg.m_strStatus = GetRemovalText(removed ? TxtRemovalSucceeded : TxtRemovalFailed);
        if (end == RemovalEnd::NothingInstalled) m_dlg.m_strStatus.clear();
        m_dlg.m_strHint2 = m_dlg.m_strStatus;
        m_dlg.m_editStatus.ShowWindow(SW_SHOW);
        m_dlg.UpdateData(FALSE);
        m_dlg.m_editRun.LineScroll(20, 0);

        State().m_bRunOver = 1;
        m_dlg.m_btnExit.ShowWindow(SW_HIDE);
        m_dlg.m_btnCancel.ShowWindow(SW_HIDE);
        SetTextWithFont(m_dlg.m_btnStart, GetMessageText(MsgContinue));
        m_dlg.m_btnStart.EnableWindow(TRUE);
        m_dlg.m_btnStart.SetFocus();
        m_dlg.RedrawNow(true);

        m_dlg.m_nBlink = HintShowNext;
        m_dlg.m_nHintSel = 2;
        m_dlg.SetTimer(kBlinkTimer, 100);
    }

private:
    CKorvelDlg& m_dlg;
};

}  // namespace

BEGIN_MESSAGE_MAP(CUninstallDlg, CKorvelDlg)
    ON_BN_CLICKED(IDC_START, OnContinue)
    ON_MESSAGE(kRemoveNow, OnRemoveNow)
END_MESSAGE_MAP()

BOOL CUninstallDlg::OnInitDialog()
{
    const BOOL focus = CKorvelDlg::OnInitDialog();
    SetTextWithFont(m_stcLabel, GetRemovalText(TxtRemoveFrom));
    // Nothing to press before the removal: it starts by itself.
    m_strStatus.clear();
    m_btnStart.EnableWindow(FALSE);
    UpdateData(FALSE);
    ::PostMessageA(m_hWnd, kRemoveNow, 0, 0);
    return focus;
}

LRESULT CUninstallDlg::OnRemoveNow(WPARAM, LPARAM)
{
    CRemovalPanelWatcher watcher(*this);
    CRemovalSequence removal(*this, watcher);
    removal.Run(std::time(nullptr));
    return 0;
}

// START reads "Continue" once the removal is over; nothing else follows.
void CUninstallDlg::OnContinue()
{
    if (State().m_bRunOver) CDialog::OnOK();
}
