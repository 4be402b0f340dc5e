#pragma once
// The main panel. It is also the working context of the installation run: the
// installation procedures are its methods and keep the run's paths and results
// in its members.
#include <windows.h>
#include <ctime>
#include <string>
#include "framework/dialog.h"

class CKorvelDlg : public CDialog {
public:
    explicit CKorvelDlg(CWnd* parent = nullptr);

    // Panel (main dialog).
    BOOL OnInitDialog() override;
    virtual void SetFonts();
    BOOL SetupPanel();

    // Installation run (START).
    void OnStart();

    // Installation log.
    void AppendProgress(std::string text);
    void LogStartHeader(std::time_t startTime);

    // Driver package layout.
    int GetAppDir(std::string& appDir);
    void UseVistaCatalog();
    void SwapDelInfExtension(std::string path, BYTE mode);

    // Engine invocation.
    int RunEngine(std::string name, std::string infPath, int action, int logFirst);
    void InstallDriver();
    int UninstallDriver();

    // Removal of earlier installations.
    void RemoveOldDriverFiles(const char* infDir, const char* driversDir);
    int DeleteLoggedFile(const char* path);
    void RemoveOemInfCopies(const char* infDir);
    void RemoveOemInfIfOurs(const char* path);

    HICON m_hIcon = nullptr;
    std::string m_strWinName;
    std::string m_strHint2;
    std::string m_strHint1;
    BYTE m_nBlink = 0;
    BYTE m_nHintSel = 0;
    CButton m_btnStart;
    CEdit m_editRun;
    std::string m_strProgress;
    short m_nProgressCount = 0;
    int m_nEngineResult = 0;
    BOOL m_bInstallOk = FALSE;
    BOOL m_bInstallFailed = FALSE;
    std::string m_strAppDir;
    std::string m_strDelSubdir;
    std::string m_strDelSubdir64;
    std::string m_strLogName;
    std::string m_strBackslash;
    char m_szWindowsDir[256] = {};
    CButton m_btnExit;
    CButton m_btnCancel;
    std::string m_strStatus;
    CEdit m_editStatus;
    std::string m_strInfPath;
    char m_szLogPath[256] = {};
    CStatic m_stcHint;
    CStatic m_stcLabel;
    CStatic m_icoHint;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSysCommand(UINT id, LPARAM lp);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnTimer(UINT_PTR id);
    void OnExitButton();    // button 1, also Enter
    void OnCancelButton();  // button 2, also Escape
    LRESULT OnGetDefId(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

// Engine actions the installer requests.
enum { EngineInstall = 0, EngineUpdate = 1, EngineUninstall = 2 };
