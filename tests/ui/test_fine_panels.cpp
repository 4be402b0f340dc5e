// The finishing panels, opened from the program's own templates and driven
// from inside their modal loops: texts, captions, keys, the blinking icon and
// the page pictures the XP panel loads and owns.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "catalogue/catalogue.h"
#include "catalogue/run_texts.h"
#include "framework/seam.h"
#include "resources/resource.h"
#include "support/seam_guard.h"
#include "ui/fine_vista_dlg.h"
#include "ui/fine_xp_dlg.h"
#include "ui/panel_driver.h"

using namespace paneltest;

namespace {

// A bitmap handle's size; 0 x 0 once the bitmap is deleted.
struct BitmapInfo {
    LONG width = 0, height = 0;
};

BitmapInfo InfoOf(HANDLE bitmap)
{
    BitmapInfo info;
    BITMAP bm;
    if (::GetObjectA(bitmap, sizeof bm, &bm) == sizeof bm) {
        info.width = bm.bmWidth;
        info.height = bm.bmHeight;
    }
    return info;
}

// Colour depth of a bitmap resource of the program, as stored.
WORD StoredBitsPerPixel(UINT id)
{
    HMODULE module = ::GetModuleHandleA(nullptr);
    HRSRC resource = ::FindResourceA(module, MAKEINTRESOURCEA(id), RT_BITMAP);
    if (!resource) return 0;
    const BITMAPINFOHEADER* header = static_cast<const BITMAPINFOHEADER*>(::LockResource(::LoadResource(module, resource)));
    return header ? header->biBitCount : 0;
}

HANDLE Picture(HWND d)
{
    return reinterpret_cast<HANDLE>(::SendDlgItemMessageA(d, IDC_FINEXP_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0));
}

LCID WINAPI ItalianLocale() { return 0x0410; }

// The icon shows for 800 ms and hides for 200 ms. Wine delivers the first tick
// of a panel late, so only the periods after it are measured.
void ExpectBlinking(const std::vector<Tick>& t)
{
    ASSERT_EQ(6u, t.size());
    for (size_t i = 2; i < t.size(); ++i) {
        SCOPED_TRACE(i);
        // On arrival a tick sees what the one before it left: shown after a
        // tick that found the icon hidden, and 800 ms later.
        EXPECT_NE(t[i - 1].iconVisible, t[i].iconVisible);
        const DWORD period = t[i].iconVisible ? 800 : 200;
        EXPECT_GE(t[i].time - t[i - 1].time + 5, period);
        EXPECT_LT(t[i].time - t[i - 1].time, period + TickLateness(150));
    }
}

TEST(FineXp, TextsCaptionAndFocus)
{
    CDlg_Fine_XP panel;
    std::string caption, plugIn, note, wizard;
    bool noteVisible = false;
    HWND focus = nullptr, page1 = nullptr;
    WhenShown({ [&](HWND d) {
        caption = Text(d);
        plugIn = Text(d, IDC_FINEXP_PLUGIN);
        note = Text(d, IDC_FINEXP_PAGE1_NOTE);
        wizard = Text(d, IDC_FINEXP_WIZARD_NOTE);
        noteVisible = Visible(d, IDC_FINEXP_PAGE1_NOTE);
        focus = ::GetFocus();
        page1 = ::GetDlgItem(d, IDC_FINEXP_PAGE1);
        Click(d, IDOK);
    } });
    EXPECT_EQ(IDOK, panel.DoModal());
    EXPECT_EQ(ExpectedPanelCaption(), caption);
    EXPECT_EQ(GetMessageText(194), plugIn);
    EXPECT_EQ(GetMessageText(195), note);
    EXPECT_EQ(GetMessageText(196), wizard);
    EXPECT_TRUE(noteVisible);
    EXPECT_EQ(page1, focus);
}

TEST(FineXp, PageButtonsSwapThePictureAndThePanelOwnsWhatTheyLoad)
{
    for (UINT id : { IDB_BITMAP179, IDB_BITMAP180, IDB_BITMAP181 }) EXPECT_EQ(24, StoredBitsPerPixel(id)) << id;
    struct Step {
        int button;
        LONG height;
        bool note;
    };
    const Step steps[] = { { IDC_FINEXP_PAGE2, 392, false }, { IDC_FINEXP_PAGE3, 392, false },
                           { IDC_FINEXP_PAGE1, 393, true },  { IDC_FINEXP_PAGE1, 393, true },
                           { IDC_FINEXP_PAGE3, 392, false } };
    BitmapInfo start;
    HANDLE resourcePicture = nullptr;
    std::vector<HANDLE> loaded;
    std::vector<BitmapInfo> info;
    std::vector<bool> notes, previousReleased;
    bool lastHeldAfterClosing = false;
    {
        CDlg_Fine_XP panel;
        WhenShown({ [&](HWND d) {
            resourcePicture = Picture(d);
            start = InfoOf(resourcePicture);
            for (const Step& s : steps) {
                Click(d, s.button);
                HANDLE now = Picture(d);
                if (!loaded.empty()) previousReleased.push_back(InfoOf(loaded.back()).width == 0);
                loaded.push_back(now);
                info.push_back(InfoOf(now));
                notes.push_back(Visible(d, IDC_FINEXP_PAGE1_NOTE));
            }
            Click(d, IDOK);
        } });
        panel.DoModal();
        lastHeldAfterClosing = InfoOf(loaded.back()).width != 0;
    }

    EXPECT_EQ(503, start.width);
    EXPECT_EQ(393, start.height);
    ASSERT_EQ(5u, info.size());
    for (size_t i = 0; i < info.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(503, info[i].width);
        EXPECT_EQ(steps[i].height, info[i].height);
        EXPECT_EQ(steps[i].note, notes[i]);
    }
    // Every press loads anew, and the picture it replaces is released.
    EXPECT_NE(loaded[2], loaded[3]);
    EXPECT_EQ(std::vector<bool>(4, true), previousReleased);
    // The last one lives as long as the panel object; the template's own
    // picture belongs to the control and is not the panel's to release.
    EXPECT_TRUE(lastHeldAfterClosing);
    EXPECT_EQ(0, InfoOf(loaded.back()).width);
    EXPECT_EQ(503, InfoOf(resourcePicture).width);
}

TEST(FineXp, EnterPressesThePageButtonAndOnlyOkCloses)
{
    CDlg_Fine_XP panel;
    bool openAfterKeys = false;
    bool noteAfterEnter = false;
    HANDLE before = nullptr, afterEnter = nullptr;
    WhenShown({ [&](HWND d) {
        Click(d, IDC_FINEXP_PAGE2);
        before = Picture(d);
        PressKey(d, VK_RETURN);
        After(150, [&, d] {
            afterEnter = Picture(d);
            noteAfterEnter = Visible(d, IDC_FINEXP_PAGE1_NOTE);
            TryToLeave(d, [&, d](bool stillOpen) {
                openAfterKeys = stillOpen;
                Click(d, IDOK);
            });
        });
    } });
    EXPECT_EQ(IDOK, panel.DoModal());
    EXPECT_NE(before, afterEnter);
    EXPECT_TRUE(noteAfterEnter);  // page 1 again
    EXPECT_TRUE(openAfterKeys);
}

TEST(FineXp, NotesFollowTheCatalogueLanguageButtonsDoNot)
{
    SeamGuard seam;
    g_Win.GetSystemDefaultLCID = ItalianLocale;
    SelectLanguage(false);
    CDlg_Fine_XP panel;
    std::string plugIn, page2, ok;
    WhenShown({ [&](HWND d) {
        plugIn = Text(d, IDC_FINEXP_PLUGIN);
        page2 = Text(d, IDC_FINEXP_PAGE2);
        ok = Text(d, IDOK);
        Click(d, IDOK);
    } });
    panel.DoModal();
    const std::string italian = GetMessageText(194);
    g_Win.GetSystemDefaultLCID = RealWin().GetSystemDefaultLCID;
    SelectLanguage(true);
    EXPECT_EQ(italian, plugIn);
    EXPECT_NE(GetMessageText(194), italian);
    EXPECT_EQ("Panel 2 (3)", page2);
    EXPECT_EQ("OK", ok);
}

TEST(FineVista, TextsCaptionAndEnterPressesOk)
{
    CDlg_Fine_Vista panel;
    std::string caption, announcement, plugIn;
    bool openAfterEscape = false;
    WhenShown({ [&](HWND d) {
        caption = Text(d);
        announcement = Text(d, IDC_FINEVISTA_ANNOUNCEMENT);
        plugIn = Text(d, IDC_FINEVISTA_PLUGIN);
        TryToLeave(d, [&, d](bool stillOpen) {
            openAfterEscape = stillOpen;
            PressKey(d, VK_RETURN);
        });
    } });
    EXPECT_EQ(IDOK, panel.DoModal());
    EXPECT_EQ(ExpectedPanelCaption(), caption);
    EXPECT_EQ(GetMessageText(193), announcement);
    EXPECT_EQ(GetMessageText(194), plugIn);
    EXPECT_TRUE(openAfterEscape);
}

// Both finishing panels blink their attention icon alike; OK after six ticks.
TEST(FinePanels, IconBlinksEightHundredOnTwoHundredOff)
{
    struct Case {
        const char* panel;
        std::function<INT_PTR()> show;
        int iconId;
    };
    const Case cases[] = {
        { "XP", [] { CDlg_Fine_XP panel; return panel.DoModal(); }, IDC_FINEXP_ATTENTION },
        { "Vista", [] { CDlg_Fine_Vista panel; return panel.DoModal(); }, IDC_FINEVISTA_ATTENTION },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        std::unique_ptr<TickRecorder> recorder;
        WhenShown({ [&](HWND d) {
            recorder = std::make_unique<TickRecorder>(d, kFinishTimerId, c.iconId, 0, [](size_t i, HWND h) {
                if (i == 5) ::PostMessageA(h, WM_COMMAND, IDOK, 0);
            });
        } });
        c.show();
        if (!recorder) {
            ADD_FAILURE() << "the panel was not shown";
            continue;
        }
        const std::vector<Tick> ticks = recorder->ticks;
        recorder.reset();
        ExpectBlinking(ticks);
    }
}

} // namespace

namespace {
// Windows must restart before the logger is plugged in (a driver file waits
// for the restart): the plug-in line of either panel says so, and keeps
// saying so when the XP panel's pages and its blinking set the line again.
TEST(FinePanels, RestartFirstTakesThePlugInLine)
{
    const std::string restart = GetRunText(TxtRestartBeforePlugIn);
    ASSERT_NE(GetMessageText(194), restart);
    {
        CDlg_Fine_XP panel;
        panel.m_bRestartFirst = true;
        std::vector<std::string> seen;
        WhenShown({ [&](HWND d) {
            seen.push_back(Text(d, IDC_FINEXP_PLUGIN));
            Click(d, IDC_FINEXP_PAGE2);
            seen.push_back(Text(d, IDC_FINEXP_PLUGIN));
            Click(d, IDC_FINEXP_PAGE1);
            seen.push_back(Text(d, IDC_FINEXP_PLUGIN));
            // A few ticks of the blinking icon, which sets the line too.
            After(1200, [&, d] {
                seen.push_back(Text(d, IDC_FINEXP_PLUGIN));
                Click(d, IDOK);
            });
        } });
        EXPECT_EQ(IDOK, panel.DoModal());
        EXPECT_EQ(std::vector<std::string>(4, restart), seen);
    }
    {
        CDlg_Fine_Vista panel;
        panel.m_bRestartFirst = true;
        std::string plugIn;
        WhenShown({ [&](HWND d) {
            plugIn = Text(d, IDC_FINEVISTA_PLUGIN);
            Click(d, IDOK);
        } });
        EXPECT_EQ(IDOK, panel.DoModal());
        EXPECT_EQ(restart, plugIn);
    }
}
}  // namespace
