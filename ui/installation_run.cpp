// START: the installation run, and "Continue" once it is over. The run's
// steps are the run sequence's; the panel shows each moment of it.
#include <ctime>
#include "install/korvel_state.h"
#include "platform/platform.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "catalogue/run_texts.h"
#include "framework/message_box.h"
#include "install/run_sequence.h"
#include "ui/fine_vista_dlg.h"
#include "ui/fine_xp_dlg.h"
#include "ui/korvel_dlg.h"
#include "ui/panel_text.h"

namespace {

// The main panel during a run. The run blocks the message loop, so every
// change is drawn at once.
class CPanelWatcher : public CRunWatcher {
public:
    explicit CPanelWatcher(CKorvelDlg& dlg) : m_dlg(dlg) {}

    void RunStarting() override
    {
        // A disabled START cannot be pressed for a second run while this one is working.
        m_dlg.m_btnStart.EnableWindow(FALSE);
        m_dlg.m_btnStart.RedrawNow();
        m_dlg.m_editRun.EnableWindow(TRUE);
        m_dlg.m_editRun.ShowWindow(SW_SHOW);
        m_dlg.m_editRun.RedrawNow();
        m_dlg.m_strStatus.clear();
        // Copies the members to their controls, so the emptied m_strStatus also clears the status
        // line.
        m_dlg.UpdateData(FALSE);
        m_dlg.RedrawNow(true);
    }

    // Leaves the panel in its finished state in case the run ends here: START reads "Continue",
    // and m_bRunOver sends its click to the closing branch of OnStart. If the installation does
    // follow, InstallationResumed disables START again.
    void RemovalStageOver() override
    {
        LeaveOnlyStart();
        State().m_bRunOver = 1;
        StartMeansContinue();
        m_dlg.m_strHint2 = GetMessageText(MsgDeletionCompletedBanner);
    }

    bool GoOnWithInstallation() override
    {
        return KvMessageBox(GetMessageText(MsgNewInstallQuestion),
                            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_SYSTEMMODAL) == IDYES;
    }

    void InstallationResumed() override
    {
        m_dlg.SetTimer(kBlinkTimer, 100);
        m_dlg.m_nBlink = HintShowNext;
        // Selection 2 makes the next tick write m_strHint2, which RemovalStageOver set to the
        // deletion banner.
        m_dlg.m_nHintSel = 2;
        m_dlg.m_btnStart.EnableWindow(FALSE);
    }

    void InstallRequestStarting() override
    {
        // OnTimer leaves HintSteady unchanged, so the icon stays visible during the request;
        // InstallRequestDone puts HintShowNext back and blinking resumes.
        m_dlg.m_nBlink = HintSteady;
        m_dlg.m_icoHint.ShowWindow(SW_SHOW);
        m_dlg.RedrawNow(false);
        SetTextWithFont(m_dlg.m_stcLabel, GetMessageText(MsgInstallFor));
    }

    void InstallRequestDone() override
    {
        m_dlg.RedrawNow(false);
        m_dlg.m_nBlink = HintShowNext;
    }

    void OutcomeKnown(bool installed) override
    {
        if (installed) {
            // The hint line congratulates; the status line says what comes first.
            m_dlg.m_strStatus = m_dlg.RestartNeeded() ? GetRunText(TxtRestartBeforePlugIn)
                                                      : GetMessageText(MsgInstallSucceeded);
            m_dlg.m_strHint2 = GetMessageText(MsgCongratulations);
        } else {
            m_dlg.m_strStatus = GetMessageText(MsgInstallFailed);
        }
    }

    void RunOver() override
    {
        m_dlg.m_editStatus.ShowWindow(SW_SHOW);
        m_dlg.UpdateData(FALSE);
        m_dlg.m_editRun.LineScroll(20, 0);
        m_dlg.m_editRun.RedrawNow();

        State().m_bRunOver = 1;
        LeaveOnlyStart();
        StartMeansContinue();

        m_dlg.m_nBlink = HintShowNext;
        m_dlg.m_nHintSel = 2;
        m_dlg.SetTimer(kBlinkTimer, 100);
    }

private:
    void LeaveOnlyStart()
    {
        m_dlg.m_btnExit.ShowWindow(SW_HIDE);
        m_dlg.m_btnCancel.ShowWindow(SW_HIDE);
        m_dlg.m_btnStart.SetFocus();
        m_dlg.m_btnStart.ShowWindow(SW_SHOW);
        m_dlg.RedrawNow(true);
    }

    // Only the label changes: the click still goes to OnStart, which tells the two meanings apart
    // by m_bRunOver.
    void StartMeansContinue()
    {
        SetTextWithFont(m_dlg.m_btnStart, GetMessageText(MsgContinue));
        m_dlg.m_btnStart.EnableWindow(TRUE);
    }

    // Not owned; the watcher is a local of the panel's own OnStart, so the panel outlives it.
    CKorvelDlg& m_dlg;
};
}  // namespace

void CKorvelDlg::OnStart()
{
    const std::time_t startTime = std::time(nullptr);
    UpdateData(TRUE);
    CKorvelState& app = State();

    if (app.m_bRunOver) {
        if (app.m_bShowFinish) {
            if (app.m_nWinClass == WinClassNT5) {
                CDlg_Fine_XP finish;
                finish.m_bRestartFirst = RestartNeeded();
                finish.DoModal();
            } else {
                CDlg_Fine_Vista finish;
                finish.m_bRestartFirst = RestartNeeded();
                finish.DoModal();
            }
        }
        CDialog::OnOK();
        return;
    }

    // The hint icon blinks during the run; the hint line keeps its text.
    SetTimer(kBlinkTimer, 100);
    m_nBlink = HintShowNext;
    m_nHintSel = 0;

    // A file that cannot be deleted is reported in the pane; the run goes on.
    CPanelWatcher watcher(*this);
    CRunSequence run(*this, watcher);
    const RunEnd end = run.Run(startTime);
    if (end == RunEnd::StoppedAfterRemoval || end == RunEnd::NothingToInstall) CDialog::OnOK();
}
