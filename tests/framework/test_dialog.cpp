// Modal dialogs from resources: message map dispatch, data exchange both ways,
// OK/Cancel handling, the hidden-Cancel rule and self re-arming timers.
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "framework/dialog.h"
#include "framework/file_error.h"
#include "support/seam_guard.h"
#include "test_ids.h"

namespace {

// Drives modal dialogs from the inside, with each test playing the user. A test stores a script,
// calls DoModal, and OnInitDialog posts WM_RUN_SCRIPT so that the script runs from the message
// queue; the script then clicks, presses keys or starts a timer, and one of these steps has to end
// the dialog or DoModal would not return. The message handlers record what reached them in members
// of ScriptedDlg, and the tests read those members after DoModal, when the window is gone but the
// object still lives.
const UINT WM_RUN_SCRIPT = WM_APP + 1;

// A dialog that runs a test script from inside its own modal loop.
class ScriptedDlg : public CDialog {
public:
    explicit ScriptedDlg(UINT id) : CDialog(id), templateId(id) {}
    const UINT templateId;
    std::function<void(ScriptedDlg&)> script;
    std::string m_strName = "initial";
    int m_nOption = BST_CHECKED;
    CButton m_btnAction;
    int actions = 0;
    std::vector<UINT_PTR> ticks;
    std::vector<DWORD> tickTimes;
    int sysCommands = 0;
    bool throwFileError = false;
    int cancels = 0;

    void OnCancel() override { ++cancels; CDialog::OnCancel(); }

    // The script is posted, not called, so it starts only after initialisation has finished and
    // the dialog takes messages from its queue.
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        ::PostMessageA(m_hWnd, WM_RUN_SCRIPT, 0, 0);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override {
        // Only the form template takes part in the exchange; a dialog made from IDD_TEST_LOCKED
        // leaves all three members untouched.
        if (templateId != IDD_TEST_FORM) return;
        DDX_Control(pDX, IDC_ACTION, m_btnAction);
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDX_Check(pDX, IDC_OPTION, m_nOption);
    }
    LRESULT OnRunScript(WPARAM, LPARAM) {
        if (script) script(*this);
        return 0;
    }
    void OnAction() {
        ++actions;
        // The throw comes after the count, so a failing action still shows in actions.
        if (throwFileError) CFileException::ThrowOsError(ERROR_SHARING_VIOLATION, "C:\\busy.sys");
    }
    // Re-arms itself: 30 ms first, then alternating 60 and 20 ms, five ticks in all.
    void OnTimer(UINT_PTR id) {
        // A Windows timer repeats until killed. Stopping it first means that the fifth tick, which
        // sets no new one, is really the last.
        KillTimer(id);
        ticks.push_back(id);
        tickTimes.push_back(::GetTickCount());
        if (ticks.size() == 5) { EndDialog(IDOK); return; }
        // The size already includes this tick: sizes 1 and 3 are odd and ask for 60 ms, sizes 2
        // and 4 ask for 20 ms.
        SetTimer(id, ticks.size() % 2 ? 60 : 20);
    }
    void OnSysCommand(UINT id, LPARAM lp) {
        // The test's own command is counted and consumed here; others, such as SC_CLOSE, must go
        // on to the base class to have their usual effect.
        if (id == 0x10) { ++sysCommands; return; }
        CDialog::OnSysCommand(id, lp);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ScriptedDlg, CDialog)
    ON_MESSAGE(WM_RUN_SCRIPT, OnRunScript)
    ON_BN_CLICKED(IDC_ACTION, OnAction)
    ON_WM_TIMER()
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

void Click(HWND dlg, int id)
{
    ::SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dlg, id)));
}

// Posts the key instead of sending it, because dialog keys such as Enter and Escape are translated
// in the message loop, which sent messages bypass. Bits 30 and 31 of the key-up parameter mark a
// key that was down and is now released.
void PressKey(HWND dlg, WPARAM vk)
{
    HWND focus = ::GetFocus();
    // With no focus window in this thread the dialog itself receives the key.
    HWND target = focus ? focus : dlg;
    ::PostMessageA(target, WM_KEYDOWN, vk, 0);
    ::PostMessageA(target, WM_KEYUP, vk, 0xC0000000);
}

} // namespace

TEST(Dialog, DataExchangeWritesMembersAtInitAndReadsThemOnOk)
{
    ScriptedDlg dlg(IDD_TEST_FORM);
    std::string shownName;
    int shownOption = -1;
    dlg.script = [&](ScriptedDlg& d) {
        HWND h = d.GetSafeHwnd();
        char buf[64] = {};
        ::GetDlgItemTextA(h, IDC_NAME, buf, sizeof buf);
        // The controls exist only while the dialog runs, so their contents are copied out here and
        // compared after DoModal.
        shownName = buf;
        shownOption = static_cast<int>(::IsDlgButtonChecked(h, IDC_OPTION));
        ::SetDlgItemTextA(h, IDC_NAME, "typed by user");
        ::CheckDlgButton(h, IDC_OPTION, BST_UNCHECKED);
        Click(h, IDOK);
    };
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ("initial", shownName);
    EXPECT_EQ(BST_CHECKED, shownOption);
    EXPECT_EQ("typed by user", dlg.m_strName);
    EXPECT_EQ(BST_UNCHECKED, dlg.m_nOption);
}

TEST(Dialog, CancelEndsWithoutReadingControls)
{
    ScriptedDlg dlg(IDD_TEST_FORM);
    dlg.script = [](ScriptedDlg& d) {
        ::SetDlgItemTextA(d.GetSafeHwnd(), IDC_NAME, "discarded");
        Click(d.GetSafeHwnd(), IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ("initial", dlg.m_strName);
}

TEST(Dialog, MessageMapRoutesControlCommandsAndBindsControlMembers)
{
    ScriptedDlg dlg(IDD_TEST_FORM);
    HWND bound = nullptr, actual = nullptr;
    dlg.script = [&](ScriptedDlg& d) {
        // Both handles are taken while the window exists; afterwards only their values are
        // compared.
        bound = d.m_btnAction.GetSafeHwnd();
        actual = ::GetDlgItem(d.GetSafeHwnd(), IDC_ACTION);
        Click(d.GetSafeHwnd(), IDC_ACTION);
        Click(d.GetSafeHwnd(), IDC_ACTION);
        // An edit notification is not a command of that id.
        ::SendMessageA(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_ACTION, EN_CHANGE),
                       reinterpret_cast<LPARAM>(actual));
        ::SendMessageA(d.GetSafeHwnd(), WM_SYSCOMMAND, 0x10, 0);
        d.EndDialog(IDOK);
    };
    dlg.DoModal();
    EXPECT_NE(nullptr, actual);
    EXPECT_EQ(actual, bound);
    EXPECT_EQ(2, dlg.actions);
    EXPECT_EQ(1, dlg.sysCommands);
}

TEST(Dialog, EnterAndEscapeReachOkAndCancel)
{
    struct Case { UINT id; WPARAM key; INT_PTR expected; };
    for (const Case& c : { Case{ IDD_TEST_FORM, VK_RETURN, IDOK }, Case{ IDD_TEST_FORM, VK_ESCAPE, IDCANCEL } }) {
        ScriptedDlg dlg(c.id);
        // The focus is set first because PressKey aims at the focused window; the key then arrives
        // at an edit control, as it would while a user types.
        dlg.script = [&](ScriptedDlg& d) { ::SetFocus(::GetDlgItem(d.GetSafeHwnd(), IDC_NAME)); PressKey(d.GetSafeHwnd(), c.key); };
        EXPECT_EQ(c.expected, dlg.DoModal()) << "key " << c.key;
    }
}

TEST(Dialog, HiddenDisabledCancelBlocksEscapeAndClose)
{
    ScriptedDlg dlg(IDD_TEST_LOCKED);
    dlg.script = [&](ScriptedDlg& d) {
        HWND h = d.GetSafeHwnd();
        ::SendMessageA(h, WM_COMMAND, IDCANCEL, 0);          // what Escape sends
        ::SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);       // the close box
        ::SendMessageA(h, WM_CLOSE, 0, 0);
        // The key and the IDOK command are both posted, so Escape is handled first. Had any of the
        // attempts ended the dialog, DoModal would not return IDOK.
        PressKey(h, VK_ESCAPE);
        ::PostMessageA(h, WM_COMMAND, IDOK, 0);
    };
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(0, dlg.cancels);
}

TEST(Dialog, TimerReArmsItselfWithTheNextPeriod)
{
    ScriptedDlg dlg(IDD_TEST_FORM);
    DWORD start = 0;
    dlg.script = [&](ScriptedDlg& d) { start = ::GetTickCount(); d.SetTimer(22, 30); };
    dlg.DoModal();
    ASSERT_EQ(5u, dlg.ticks.size());
    for (UINT_PTR id : dlg.ticks) EXPECT_EQ(22u, id);
    // The 5 ms allowance absorbs the coarse steps of GetTickCount. The unsigned difference stays
    // right even if the counter wraps between the two readings.
    EXPECT_GE(dlg.tickTimes.front() - start + 5, 30u);
    const DWORD periods[] = { 60, 20, 60, 20 };
    for (size_t i = 1; i < dlg.tickTimes.size(); ++i)
        EXPECT_GE(dlg.tickTimes[i] - dlg.tickTimes[i - 1] + 5, periods[i - 1]) << "tick " << i;
}

TEST(Dialog, FileErrorFromAHandlerIsReportedInTheStopBox)
{
    SeamGuard guard;
    auto& boxes = RecordMessageBoxes();
    ScriptedDlg dlg(IDD_TEST_FORM);
    dlg.throwFileError = true;
    // EndDialog is reached only if the exception was dealt with before Click returned, so the IDOK
    // result also shows that the error did not escape into the script.
    dlg.script = [](ScriptedDlg& d) { Click(d.GetSafeHwnd(), IDC_ACTION); d.EndDialog(IDOK); };
    EXPECT_EQ(IDOK, dlg.DoModal());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("A sharing violation occurred while accessing C:\\busy.sys.", boxes[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONSTOP), boxes[0].type);
}
