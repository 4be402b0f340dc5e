#pragma once
// The main panel as the driver's removal shows it: the same panel, labelled
// for the removal, which starts by itself once the panel is on the screen
// (the user has confirmed it already) and reports in the progress pane; START
// then reads "Continue" and closes the panel.
#include "ui/korvel_dlg.h"

class CUninstallDlg : public CKorvelDlg {
public:
    explicit CUninstallDlg(CWnd* parent = nullptr) : CKorvelDlg(parent) {}

    BOOL OnInitDialog() override;

protected:
    LRESULT OnRemoveNow(WPARAM, LPARAM);
    void OnContinue();
    DECLARE_MESSAGE_MAP()
};
