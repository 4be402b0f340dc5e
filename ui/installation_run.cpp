// START: the installation run, and "Continue" once it is over.
#include <ctime>
#include "install/korvel_state.h"
#include "platform/platform.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "framework/file_error.h"
#include "framework/message_box.h"
#include "install/engine_invocation.h"
#include "install/product_files.h"
#include "platform/windows_folders.h"
#include "ui/fine_vista_dlg.h"
#include "ui/fine_xp_dlg.h"
#include "ui/korvel_dlg.h"
#include "ui/panel_text.h"

void CKorvelDlg::OnStart()
{
    const std::time_t startTime = std::time(nullptr);
    UpdateData(TRUE);
    CKorvelState& app = State();

    if (app.m_bRunOver) {
        if (app.m_bShowFinish) {
            if (app.m_nWinClass == WinClassNT5) {
                CDlg_Fine_XP finish;
                finish.DoModal();
            } else {
                CDlg_Fine_Vista finish;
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

    ReadWindowsFolder(m_szWindowsDir);
    app.m_strInfDir = InfFolderOf(m_szWindowsDir);
    app.m_strDriversDir = DriversFolderOf(m_szWindowsDir);

    // The run blocks the message loop, so every change is drawn at once.
    m_btnStart.EnableWindow(FALSE);
    m_btnStart.RedrawNow();
    m_editRun.EnableWindow(TRUE);
    m_editRun.ShowWindow(SW_SHOW);
    m_editRun.RedrawNow();
    m_strStatus.clear();
    UpdateData(FALSE);
    RedrawNow(true);

    GetAppDir(m_strAppDir);
    m_strDelSubdir = kDelSubdir;
    m_strDelSubdir64 = kDelSubdir64;
    LogStartHeader(startTime);

    if (app.m_bReinstall) {
        // Whatever cannot be deleted now is tried again before the installation.
        try {
            RemoveOldDriverFiles(app.m_strInfDir.c_str(), app.m_strDriversDir.c_str());
        } catch (const CFileException&) {
        }
        AppendProgress(GetMessageText(MsgDeletionCompleted));
        m_btnExit.ShowWindow(SW_HIDE);
        m_btnCancel.ShowWindow(SW_HIDE);
        m_btnStart.SetFocus();
        m_btnStart.ShowWindow(SW_SHOW);
        RedrawNow(true);
        app.m_bRunOver = 1;
        SetTextWithFont(m_btnStart, GetMessageText(MsgContinue));
        m_btnStart.EnableWindow(TRUE);
        m_strHint2 = GetMessageText(MsgDeletionCompletedBanner);
        if (KvMessageBox(GetMessageText(MsgNewInstallQuestion), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_SYSTEMMODAL) != IDYES) {
            CDialog::OnOK();
            return;
        }
        SetTimer(kBlinkTimer, 100);
        m_nBlink = HintShowNext;
        m_nHintSel = 2;
        m_btnStart.EnableWindow(FALSE);
    } else if (!app.m_bInstallMode) {
        CDialog::OnOK();
        return;
    }

    // A file that cannot be deleted is reported in the pane; the run goes on.
    RemoveOldDriverFiles(app.m_strInfDir.c_str(), app.m_strDriversDir.c_str());
    if (UninstallDriver() == 0) AppendProgress("Failed uninstallation \n");
    ClearDriverSigningPolicy();

    m_nBlink = HintSteady;
    m_icoHint.ShowWindow(SW_SHOW);
    RedrawNow(false);
    SetTextWithFont(m_stcLabel, GetMessageText(MsgInstallFor));
    InstallDriver();
    RedrawNow(false);
    m_nBlink = HintShowNext;

    if (m_bInstallOk && !m_bInstallFailed) {
        m_strStatus = GetMessageText(MsgInstallSucceeded);
        m_strHint2 = GetMessageText(MsgCongratulations);
        AppendProgress(GetMessageText(MsgContinueNextStep));
        app.m_bShowFinish = 1;
    } else {
        m_strStatus = GetMessageText(MsgInstallFailed);
    }

    m_editStatus.ShowWindow(SW_SHOW);
    UpdateData(FALSE);
    m_editRun.LineScroll(20, 0);
    m_editRun.RedrawNow();

    app.m_bRunOver = 1;
    m_btnExit.ShowWindow(SW_HIDE);
    m_btnCancel.ShowWindow(SW_HIDE);
    m_btnStart.SetFocus();
    m_btnStart.ShowWindow(SW_SHOW);
    RedrawNow(true);
    SetTextWithFont(m_btnStart, GetMessageText(MsgContinue));
    m_btnStart.EnableWindow(TRUE);

    m_nBlink = HintShowNext;
    m_nHintSel = 2;
    SetTimer(kBlinkTimer, 100);
}
