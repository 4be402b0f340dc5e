/*
 * Prepares the main panel for the detected system, offers START or only the way out, and blinks
 * the hint icon. Pane, status and system name live in string members that reach their controls
 * only through UpdateData(FALSE). Setup, the exit button and the installation run steer the
 * blinker by setting m_nBlink and m_nHintSel, which OnTimer reads at its next tick. The shared
 * flags m_bRunOver and m_bAbandon decide whether leaving needs a question first.
 */
#include "ui/korvel_dlg.h"
#include "install/korvel_state.h"
#include "platform/platform.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "catalogue/platform_texts.h"
#include "framework/message_box.h"
#include "install/package_choice.h"
#include "install/product_files.h"
#include "platform/windows_folders.h"
#include "resources/resource.h"
#include "ui/about_dlg.h"
#include "ui/panel_text.h"

namespace {
// Windows keeps the low four bits of a system command for itself, so an added item's id must be a
// multiple of 16, and below 0xF000, where the system's own commands start.
const UINT kAboutCommand = 0x10;
}

BEGIN_MESSAGE_MAP(CKorvelDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_START, OnStart)
    ON_BN_CLICKED(IDOK, OnExitButton)
    ON_BN_CLICKED(IDCANCEL, OnCancelButton)
    ON_MESSAGE(DM_GETDEFID, OnGetDefId)
END_MESSAGE_MAP()

CKorvelDlg::CKorvelDlg(CWnd* parent) : CInstallProcedures(IDD_KORVEL_DIALOG, parent)
{
    // LoadIcon hands out a shared icon, which must not be destroyed with the panel.
    m_hIcon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_ICON137));
}

void CKorvelDlg::ShowProgress(const std::string& text)
{
    // The exchange writes the pane's text as a whole, so the pieces are gathered here and never
    // sent singly.
    m_strProgress += text;
    ++m_nProgressCount;
    UpdateData(FALSE);
    // The count is of appended texts, not of lines: it scrolls past the end on purpose.
    m_editRun.LineScroll(m_nProgressCount, 0);
    // A run blocks the message loop; without this the new text would stay unpainted until it ends.
    m_editRun.RedrawNow();
}

void CKorvelDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_START, m_btnStart);
    DDX_Control(pDX, IDC_PROGRESS, m_editRun);
    DDX_Control(pDX, IDOK, m_btnExit);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_STATUS_LINE, m_editStatus);
    DDX_Control(pDX, IDC_HINT_LINE, m_stcHint);
    DDX_Control(pDX, IDC_WIN_LABEL, m_stcLabel);
    DDX_Control(pDX, IDC_HINT_ICON, m_icoHint);
    // UpdateData(TRUE), as at the top of OnStart, goes the other way: the controls' texts replace
    // these strings, and a change not yet shown is lost.
    DDX_Text(pDX, IDC_WIN_NAME, m_strWinName);
    DDX_Text(pDX, IDC_PROGRESS, m_strProgress);
    DDX_Text(pDX, IDC_STATUS_LINE, m_strStatus);
}

BOOL CKorvelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    // The panel has no system menu box, so this item is out of the user's reach;
    // it is still offered to anything that sends the command.
    HMENU sysMenu = GetSystemMenu();
    char about[256] = {};
    ::LoadStringA(::GetModuleHandleA(nullptr), IDS_ABOUTBOX, about, sizeof about);
    // A missing string resource leaves the buffer empty, and then neither separator nor item is
    // added.
    if (sysMenu && about[0]) {
        ::AppendMenuA(sysMenu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuA(sysMenu, MF_STRING, kAboutCommand, about);
    }

    SetFonts();
    SetWindowText(PanelCaption());
    SetTextWithFont(m_btnCancel, GetMessageText(MsgCancel));
    // Must come before the test of START below, because it disables START where nothing can be
    // installed.
    SetupPanel();
    // START takes the focus through the dialog manager, which makes it the
    // default button, so Enter presses it as on Windows. Where START is
    // disabled the dialog manager places the focus and Enter is button 1.
    if (!m_btnStart.IsWindowEnabled()) return TRUE;
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_btnStart.GetSafeHwnd()), TRUE);
    // FALSE tells the dialog manager that the focus is already set; after TRUE it would choose the
    // control itself.
    return FALSE;
}

void CKorvelDlg::SetFonts()
{
    HFONT font = State().m_DialogFont;
    SetFont(font);
    m_btnStart.SetFont(font);
    m_editRun.SetFont(font);
    m_btnExit.SetFont(font);
    m_editStatus.SetFont(font);
    m_btnCancel.SetFont(font);
}

BOOL CKorvelDlg::SetupPanel()
{
    CKorvelState& app = State();
    m_bInstallOk = FALSE;
    m_bInstallFailed = FALSE;
    app.m_bRunOver = 0;
    m_nBlink = HintShowNext;
    m_nHintSel = 1;

    m_strLogName = kLogFileName;
    m_strBackslash = "\\";

    // The INF folder is derived from the Windows folder, so that one is read first.
    ReadWindowsFolder(m_szWindowsDir);
    app.m_strInfDir = InfFolderOf(m_szWindowsDir);

    bool known = false;
    m_strWinName = GetWindowsName(known);
    if (!known) m_btnStart.EnableWindow(FALSE);
    SetTextWithFont(m_btnStart, GetMessageText(MsgStart));

    const PackageChoice& package = ChosenPackage();
    if (app.m_nWinClass == WinClassOther || app.m_nWinClass == WinClass9x || !package.Fits()) {
        // Nothing can be installed here: explain and let the user leave.
        app.m_bAbandon = 1;
        SetTextWithFont(m_stcLabel, GetMessageText(MsgOperatingSystemLabel));
        m_strStatus = GetMessageText(MsgImpossibleToInstall);
        m_editStatus.ShowWindow(SW_SHOW);
        m_btnStart.EnableWindow(FALSE);
        m_editRun.ShowWindow(SW_SHOW);
        m_btnExit.ShowWindow(SW_HIDE);
        // When both the package and the system rule the installation out, only the processor text
        // is given.
        if (!package.Fits())
            AppendProgress(GetPlatformText(TxtNoPackageForProcessor));
        else
            AppendProgress(GetMessageText(app.m_nWinClass == WinClassOther ? MsgUnknownSystem : MsgOldSystem));
        m_strHint1 = GetMessageText(MsgPleaseTerminate);
    } else {
        m_strStatus = GetMessageText(MsgCloseOthersThenStart);
        m_editStatus.ShowWindow(SW_SHOW);
        if (app.m_bReinstall) {
            SetTextWithFont(m_stcLabel, GetMessageText(package.reinstallFor));
            SetTextWithFont(m_btnStart, GetMessageText(MsgStart));
        } else if (app.m_bInstallMode) {
            SetTextWithFont(m_stcLabel, GetMessageText(package.installFor));
        }
        m_editRun.EnableWindow(FALSE);
        m_btnExit.ShowWindow(SW_HIDE);
        m_strHint1 = GetMessageText(MsgDoNotConnectAnyDevice);
    }

    m_nBlink = HintShowNext;
    // 1 selects m_strHint1 and 2 selects m_strHint2; with 0, as during a run, the line keeps its
    // text.
    m_nHintSel = 1;
    SetTimer(kBlinkTimer, 100);
    UpdateData(FALSE);
    return TRUE;
}

void CKorvelDlg::OnTimer(UINT_PTR id)
{
    KillTimer(id);
    Default();
    if (m_nBlink == HintClose) {
        CDialog::OnOK();
        return;
    }
    // The normal cycle is 600 ms shown, then 300 ms hidden. HintSteady stays in its state but
    // still re-arms the timer, so that a later change of m_nBlink is noticed.
    if (m_nBlink == HintSteady || m_nBlink == HintShowNext) {
        if (m_nHintSel == 1) SetTextWithFont(m_stcHint, m_strHint1);
        else if (m_nHintSel == 2) SetTextWithFont(m_stcHint, m_strHint2);
        m_icoHint.ShowWindow(SW_SHOW);
        if (m_nBlink == HintShowNext) m_nBlink = HintShown;
        SetTimer(kBlinkTimer, 600);
        return;
    }
    m_nBlink = HintShowNext;
    m_icoHint.ShowWindow(SW_HIDE);
    SetTimer(kBlinkTimer, 300);
}

void CKorvelDlg::OnExitButton()
{
    CKorvelState& app = State();
    if (app.m_bRunOver || app.m_bAbandon) {
        // This relies on a pending blink timer, whose tick is due within 600 ms.
        m_nBlink = HintClose;  // the next tick closes the panel
        return;
    }
    if (KvMessageBox(GetMessageText(MsgExitQuestion), MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON2 | MB_SYSTEMMODAL) == IDYES)
        CDialog::OnOK();
}

void CKorvelDlg::OnCancelButton()
{
    CKorvelState& app = State();
    if (app.m_bRunOver || app.m_bAbandon) {
        CDialog::OnCancel();
        return;
    }
    std::string question = (app.m_nFirstPanel < 2 && app.m_bFirstInstall) ? FirstInstallQuitQuestion()
                                                                            : GetMessageText(MsgExitQuestion);
    if (KvMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_SYSTEMMODAL) == IDYES)
        CDialog::OnCancel();
}

// The panel has no default button: Enter is the command of the hidden, disabled
// button 1. Without this answer the dialog manager would take button 1 as the
// default and, finding it disabled, drop the key.
LRESULT CKorvelDlg::OnGetDefId(WPARAM, LPARAM)
{
    // Zero lacks the DC_HASDEFID mark, so Enter arrives as IDOK and ends in OnExitButton.
    return 0;
}

void CKorvelDlg::OnSysCommand(UINT id, LPARAM lp)
{
    // The low four bits may be set on arrival: 0x12 still means kAboutCommand, 0x20 does not.
    if (id >= 0x10 && id <= 0x1F) {
        CAboutDlg about;
        about.DoModal();
        return;
    }
    CDialog::OnSysCommand(id, lp);
}

void CKorvelDlg::OnPaint()
{
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    // The +1 rounds an odd remainder up: a 37 pixel wide area and a 32 pixel icon give (37 - 32 +
    // 1) / 2 = 3.
    int cx = ::GetSystemMetrics(SM_CXICON), cy = ::GetSystemMetrics(SM_CYICON);
    ::DrawIcon(dc, (rc.right - rc.left - cx + 1) / 2, (rc.bottom - rc.top - cy + 1) / 2, m_hIcon);
    ::EndPaint(m_hWnd, &ps);
}

HCURSOR CKorvelDlg::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_hIcon);
}
