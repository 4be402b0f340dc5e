// The main panel: set-up per Windows class, the hint blinker, the quit
// questions of buttons 1 and 2, Enter and Escape, the about command.
#include <gtest/gtest.h>
#include <memory>
#include "platform/platform.h"
#include "catalogue/catalogue.h"
#include "resources/resource.h"
#include "support/seam_guard.h"
#include "ui/app_state.h"
#include "ui/korvel_dlg.h"
#include "ui/panel_driver.h"

using namespace paneltest;

namespace {

// Runs CKorvelDlg through its own modal loop and checks what it shows, when it blinks and how it
// closes. Each test resets the shared application state with FreshAppState and queues callbacks
// with WhenShown before it calls DoModal. The callbacks then run inside DoModal, while the panel
// exists: they read controls, press keys or end the dialog, and leave their findings in locals.
// The expectations on those locals come after DoModal returns. The blinker tests add a
// TickRecorder, which calls back on each hint timer tick and keeps the ticks for timing checks.
const UINT kQuitBox = MB_YESNO | MB_DEFBUTTON2 | MB_SYSTEMMODAL;

// A snapshot taken while the panel is open, since its controls are gone once DoModal returns.
// Capture fills it by position, eight strings and then six flags, so the member order must match
// the braces there. Two members of the same type swapped on one side would still compile.
struct Shown {
    std::string caption, label, status, progress, winName, cancel, start, hint;
    bool statusVisible, progressVisible, progressEnabled, startEnabled, exitVisible, exitEnabled;
};

Shown Capture(HWND d)
{
    // In this panel IDOK is the exit button and IDC_START is the install button, so the last two
    // flags describe exit and not START.
    return { Text(d), Text(d, IDC_WIN_LABEL), Text(d, IDC_STATUS_LINE), Text(d, IDC_PROGRESS),
             Text(d, IDC_WIN_NAME), Text(d, IDCANCEL), Text(d, IDC_START), Text(d, IDC_HINT_LINE),
             Visible(d, IDC_STATUS_LINE), Visible(d, IDC_PROGRESS), Enabled(d, IDC_PROGRESS),
             Enabled(d, IDC_START), Visible(d, IDOK), Enabled(d, IDOK) };
}

} // namespace

TEST(MainPanel, NothingToInstallOnOtherAndWin9xClasses)
{
    for (BYTE cls : { WinClassOther, WinClass9x }) {
        FreshAppState(cls);
        CKorvelDlg dlg;
        Shown s{};
        std::string hintAfterTick;
        // Declared outside the callback because the recorder must outlive it: the ticks arrive
        // later in the same modal loop.
        std::unique_ptr<TickRecorder> rec;
        WhenShown({ [&](HWND d) {
            s = Capture(d);
            rec = std::make_unique<TickRecorder>(d, kHintTimerId, IDC_HINT_ICON, IDC_HINT_LINE,
                                                 [&](size_t i, HWND h) {
                // Waits for the second tick, index 1, because a tick reports what the one before
                // it left. At index 0 the hint has not been written yet.
                if (i == 1) { hintAfterTick = Text(h, IDC_HINT_LINE); ::EndDialog(h, IDABORT); }
            });
        } });
        dlg.DoModal();
        rec.reset();
        SCOPED_TRACE(static_cast<int>(cls));
        EXPECT_EQ(ExpectedPanelCaption(), s.caption);
        EXPECT_EQ(GetMessageText(129), s.label);
        EXPECT_TRUE(s.statusVisible);
        EXPECT_EQ(GetMessageText(114), s.status);
        EXPECT_TRUE(s.progressVisible);
        // This text is what tells the two classes apart: message 115 for the other class, 116 for
        // Windows 9x. The remaining expectations are shared.
        EXPECT_EQ(GetMessageText(cls == WinClassOther ? 115 : 116), s.progress);
        EXPECT_FALSE(s.startEnabled);
        EXPECT_FALSE(s.exitVisible);
        EXPECT_EQ(GetMessageText(126), s.cancel);
        EXPECT_EQ(GetMessageText(125), s.start);
        EXPECT_EQ(GetMessageText(117), hintAfterTick);
        // The flag is set although no button was pressed. With it set, Cancel and Exit close
        // without a question, as the quit question cases show.
        EXPECT_EQ(1, App().m_bAbandon);
        EXPECT_EQ(0, App().m_bRunOver);
    }
}

TEST(MainPanel, ReadyToInstallOnNt5AndNt6Classes)
{
    // The two labels are message numbers for a 32-bit and a 64-bit prefix. The rows show that the
    // installation kind picks the label and the class does not: a first installation gives 137 or
    // 199, a reinstall 132 or 198, on NT5 and NT6 alike.
    struct Case { BYTE cls; BYTE installMode; BYTE reinstall; unsigned short label32, label64; };
    const Case cases[] = {
        { WinClassNT5, 1, 0, 137, 199 },
        { WinClassNT6, 1, 0, 137, 199 },
        { WinClassNT5, 0, 1, 132, 198 },
        { WinClassNT6, 0, 1, 132, 198 },
    };
    for (const Case& c : cases) {
        CKorvelApp& app = FreshAppState(c.cls);
        app.m_bInstallMode = c.installMode;
        app.m_bReinstall = c.reinstall;
        app.m_bRunOver = 1;  // the panel clears it
        CKorvelDlg dlg;
        Shown s{};
        WhenShown({ [&](HWND d) { s = Capture(d); ::EndDialog(d, IDABORT); } });
        dlg.DoModal();
        SCOPED_TRACE(testing::Message() << "class " << int(c.cls) << " reinstall " << int(c.reinstall));
        bool known = false;
        const std::string name = GetWindowsName(known);
        EXPECT_EQ(ExpectedPanelCaption(), s.caption);
        // The bitness comes from the machine running the test. A reinstall row expects message 198
        // under a 64-bit prefix and 132 otherwise.
        EXPECT_EQ(GetMessageText(PrefixIs64() ? c.label64 : c.label32), s.label);
        EXPECT_EQ(name, s.winName);
        // START is enabled only for a Windows whose name is known, so the expected value comes
        // from the GetWindowsName call above instead of being fixed at true.
        EXPECT_EQ(known, s.startEnabled);
        EXPECT_EQ(GetMessageText(125), s.start);
        EXPECT_TRUE(s.statusVisible);
        EXPECT_EQ(GetMessageText(131), s.status);
        EXPECT_FALSE(s.progressVisible);
        EXPECT_FALSE(s.progressEnabled);
        EXPECT_FALSE(s.exitVisible);
        EXPECT_FALSE(s.exitEnabled);
        // The flag was 1 before the panel opened, so a zero here shows that opening it did the
        // clearing.
        EXPECT_EQ(0, app.m_bRunOver);
        EXPECT_EQ(0, app.m_bAbandon);
    }
}

// Records seven ticks. Ticks 0 to 4 span two full blinks, then the panel is set up again 50 ms
// after tick 4, and ticks 5 and 6 show that the cycle starts over from its first delay.
TEST(MainPanel, HintIconBlinksSixHundredOnThreeHundredOff)
{
    FreshAppState(WinClassNT5).m_bInstallMode = 1;
    CKorvelDlg dlg;
    // Zero means that the second set-up never ran; it is checked before the times of the last
    // ticks are compared with it.
    DWORD rearmed = 0;
    // Made before the panel opens, so that its first tick is seen.
    auto rec = std::make_unique<TickRecorder>(nullptr, kHintTimerId, IDC_HINT_ICON, IDC_HINT_LINE,
                                              [&](size_t i, HWND h) {
        // Set-up again between ticks: the first tick of a set-up comes 100 ms later.
        if (i == 4) After(50, [&] { rearmed = ::GetTickCount(); dlg.SetupPanel(); });
        // Indices start at 0, so ending at 6 gives the seven ticks that must be there before the
        // array is indexed.
        if (i == 6) ::EndDialog(h, IDABORT);
    });
    dlg.DoModal();
    // The recorder owns the ticks, so they are copied out before it is released.
    const std::vector<Tick> t = rec->ticks;
    rec.reset();
    ASSERT_EQ(7u, t.size());
    EXPECT_EQ(" .", t[0].text);  // nothing is written before the first tick
    const std::string hint = GetMessageText(141);
    const DWORD late = TickLateness(200);
    // On arrival each tick sees what the one before it left.
    const bool shown[] = { true, false, true, false };
    // Entry i - 1 is the gap between ticks i - 1 and i, and the matching entry of shown is the
    // icon during that gap. Tick 1 comes 600 ms after tick 0 and finds the icon on; tick 2 comes
    // 300 ms later and finds it off.
    const DWORD period[] = { 600, 300, 600, 300 };
    for (size_t i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i - 1], t[i].iconVisible);
        EXPECT_EQ(hint, t[i].text);
        // Allows a tick to come up to 5 ms early: a gap of 595 passes for 600, and 594 fails. The
        // slack is added to the measured side, and the unsigned difference stays right if the tick
        // count wraps.
        EXPECT_GE(t[i].time - t[i - 1].time + 5, period[i - 1]);
        EXPECT_LT(t[i].time - t[i - 1].time, period[i - 1] + late);
    }
    ASSERT_NE(0u, rearmed);
    // Measured from the second set-up, not from tick 4, because the set-up restarts the timer with
    // its 100 ms first delay.
    EXPECT_GE(t[5].time - rearmed + 5, 100u);
    EXPECT_LT(t[5].time - rearmed, 100u + late);
    EXPECT_TRUE(t[6].iconVisible);
    // After the restart the icon is on again for the long phase, so tick 5 played the part of tick
    // 0.
    EXPECT_GE(t[6].time - t[5].time + 5, 600u);
}

TEST(MainPanel, SteadyStateKeepsTheIconOnAndWritesTheSelectedHint)
{
    FreshAppState(WinClassNT5).m_bInstallMode = 1;
    CKorvelDlg dlg;
    std::unique_ptr<TickRecorder> rec;
    WhenShown({ [&](HWND d) {
        // Set once the panel is open, so that the panel's own set-up is already over when these
        // values go in. A selector of 2 makes the ticks write m_strHint2.
        dlg.m_nBlink = 0xCB;
        dlg.m_nHintSel = 2;
        dlg.m_strHint2 = "second hint";
        rec = std::make_unique<TickRecorder>(d, kHintTimerId, IDC_HINT_ICON, IDC_HINT_LINE, [&](size_t i, HWND h) {
            if (i == 3) ::EndDialog(h, IDABORT);
        });
    } });
    dlg.DoModal();
    // The recorder is made inside the callback, so it stays null if the panel never opened; the
    // assertion stops the test before the pointer is used.
    ASSERT_NE(nullptr, rec);
    const std::vector<Tick> t = rec->ticks;
    rec.reset();
    ASSERT_EQ(4u, t.size());
    // Starts at 1 because tick 0 still shows what was there before any steady tick had run.
    for (size_t i = 1; i < t.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(t[i].iconVisible);
        EXPECT_EQ("second hint", t[i].text);
        EXPECT_GE(t[i].time - t[i - 1].time + 5, 600u);
        EXPECT_LT(t[i].time - t[i - 1].time, 600u + TickLateness(200));
    }
    // The ticks leave this value as it was, which is why the icon stays on and the gaps are 600 ms
    // with no 300 ms phase between.
    EXPECT_EQ(0xCB, dlg.m_nBlink);
}

// Buttons 1 and 2 in each state: which question, and what each answer does.
TEST(MainPanel, QuitQuestions)
{
    // The long question ends with the whole of the short one, message 122, so the texts must be
    // compared in full; a search for 122 would match both.
    const std::string firstInstall = GetMessageText(119) + GetMessageText(120) + GetMessageText(121) +
                                     GetMessageText(122);
    const std::string exitOnly = GetMessageText(122);
    struct Case {
        const char* what;
        BYTE firstPanel, firstInstall, runOver, abandon;
        int button;
        const std::string* question;  // null: closes without asking
        UINT icon;
        INT_PTR result;
    };
    // Cancel asks the long question only in the first row, with no earlier panel and a first
    // installation. A first panel of 2 or a cleared first-installation flag shortens it. Exit asks
    // the short one with the information icon even on a first installation, and run-over or
    // abandon removes the question from both buttons.
    const Case cases[] = {
        { "cancel, first installation", 0, 1, 0, 0, IDCANCEL, &firstInstall, MB_ICONQUESTION, IDCANCEL },
        { "cancel after maintenance panel", 2, 1, 0, 0, IDCANCEL, &exitOnly, MB_ICONQUESTION, IDCANCEL },
        { "cancel, earlier driver", 0, 0, 0, 0, IDCANCEL, &exitOnly, MB_ICONQUESTION, IDCANCEL },
        { "cancel, run over", 0, 1, 1, 0, IDCANCEL, nullptr, 0, IDCANCEL },
        { "cancel, abandoned", 0, 1, 0, 1, IDCANCEL, nullptr, 0, IDCANCEL },
        { "exit, first installation", 0, 1, 0, 0, IDOK, &exitOnly, MB_ICONINFORMATION, IDOK },
        { "exit, run over", 0, 0, 1, 0, IDOK, nullptr, 0, IDOK },
        { "exit, abandoned", 2, 0, 0, 1, IDOK, nullptr, 0, IDOK },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeamGuard guard;
        // The answers are used in order: No to the first click, Yes to the second.
        auto& boxes = RecordMessageBoxes({ IDNO, IDYES });
        CKorvelDlg dlg;
        bool openAfterFirst = false, openAfterNo = false;
        WhenShown({ [&](HWND d) {
            // The panel's set-up clears run-over; the run sets it again later.
            CKorvelApp& app = App();
            app.m_bRunOver = c.runOver;
            app.m_bAbandon = c.abandon;
            Click(d, c.button);
            openAfterFirst = !Ended(d);
            if (c.question) {
                openAfterNo = openAfterFirst;
                // Clicked again only where a question is expected, to use up the Yes. In the other
                // rows the first click has already closed the panel or started its closing.
                Click(d, c.button);
            }
        } });
        // The script queued above has not run yet; it starts inside DoModal, so resetting the
        // state here still comes before it.
        CKorvelApp& app = FreshAppState(WinClassNT5);
        app.m_nFirstPanel = c.firstPanel;
        app.m_bFirstInstall = c.firstInstall;
        app.m_bInstallMode = 1;
        EXPECT_EQ(c.result, dlg.DoModal());
        if (!c.question) {
            EXPECT_TRUE(boxes.empty());
            // Exit after the run waits for the next tick; Cancel closes at once.
            EXPECT_EQ(c.button == IDOK, openAfterFirst);
            continue;
        }
        EXPECT_TRUE(openAfterNo);
        ASSERT_EQ(2u, boxes.size());
        for (const BoxRecord& b : boxes) {
            EXPECT_EQ(*c.question, b.text);
            // MB_DEFBUTTON2 makes No the default, so pressing Enter in the box keeps the panel
            // open. The comparison is exact, so an added or missing style flag fails too.
            EXPECT_EQ(kQuitBox | c.icon, b.type);
        }
    }
}

TEST(MainPanel, EnterAndEscapeWhenNothingCanBeInstalled)
{
    SeamGuard guard;
    auto& boxes = RecordMessageBoxes();
    // Escape closes at once; Enter waits for the next tick of the blinker.
    struct Case { WPARAM key; INT_PTR result; bool openAfterKey; };
    for (const Case& c : { Case{ VK_ESCAPE, IDCANCEL, false }, Case{ VK_RETURN, IDOK, true } }) {
        FreshAppState(WinClass9x);
        CKorvelDlg dlg;
        // Starts as the opposite of what is expected, so a callback that never ran would fail the
        // check.
        bool openAfterKey = !c.openAfterKey;
        WhenShown({ [&](HWND d) {
            PressKey(d, c.key);
            openAfterKey = !Ended(d);
        } });
        // Enter ends with IDOK although the exit button is not visible for this class.
        EXPECT_EQ(c.result, dlg.DoModal()) << c.key;
        EXPECT_EQ(c.openAfterKey, openAfterKey) << c.key;
    }
    EXPECT_TRUE(boxes.empty());
}

TEST(MainPanel, EnterPressesStartWhenItCanInstall)
{
    SeamGuard guard;
    auto& boxes = RecordMessageBoxes();
    // Neither a first installation nor a reinstall: START only closes the panel.
    FreshAppState(WinClassNT5);
    CKorvelDlg dlg;
    WhenShown({ [&](HWND d) { PressKey(d, VK_RETURN); } });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(boxes.empty()) << "Enter asked: " << (boxes.empty() ? "" : boxes[0].text);
}

TEST(MainPanel, EscapeAsksBeforeTheRun)
{
    SeamGuard guard;
    auto& boxes = RecordMessageBoxes({ IDNO });
    FreshAppState(WinClassNT6).m_bInstallMode = 1;
    CKorvelDlg dlg;
    bool openAfterNo = false;
    WhenShown({ [&](HWND d) {
        PressKey(d, VK_ESCAPE);
        openAfterNo = !Ended(d);
        ::EndDialog(d, IDABORT);
    } });
    // IDABORT comes from the script's own EndDialog, which shows that the refused Escape did not
    // end the panel.
    EXPECT_EQ(IDABORT, dlg.DoModal());
    EXPECT_TRUE(openAfterNo);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(GetMessageText(122), boxes[0].text);
}

TEST(MainPanel, AboutCommandShowsTheAboutBoxAndDragIconIsTheProgramIcon)
{
    FreshAppState(WinClassNT5).m_bInstallMode = 1;
    CKorvelDlg dlg;
    std::string aboutCaption, aboutLine;
    HICON dragIcon = nullptr;
    bool mainOpenAfterAbout = false;
    HWND main = nullptr;
    WhenShown({
        [&](HWND d) {
            main = d;
            // The icon query is sent because its answer is needed at once. The about command is
            // posted, since a send would not return to this callback until the modal about box had
            // closed.
            dragIcon = reinterpret_cast<HICON>(::SendMessageA(d, WM_QUERYDRAGICON, 0, 0));
            ::PostMessageA(d, WM_SYSCOMMAND, 0x10, 0);
        },
        [&](HWND about) {
            aboutCaption = Text(about);
            PressKey(about, VK_ESCAPE);
            // The check is delayed by 100 ms so that the about box can finish closing first; only
            // then is the main panel tested and ended.
            After(100, [&] { mainOpenAfterAbout = !Ended(main); ::EndDialog(main, IDABORT); });
        },
    });
    dlg.DoModal();
    EXPECT_EQ(0u, PendingScripts());
    EXPECT_EQ("    Vexo USB Driver installation", aboutCaption);
    EXPECT_TRUE(mainOpenAfterAbout);
    // LoadIconA returns the same shared handle for a resource that is already loaded, so comparing
    // handles is enough.
    EXPECT_EQ(::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_ICON137)), dragIcon);
}
