// The launch sequence of the real Korvel.exe, driven by the UI driver: every
// launch outcome by Windows class, launch keyword and installed state (planted
// as real evidence in the prefix), with the panels and boxes seen in order.
// Wine's user is always an administrator, so the refused gate is tested
// in-process; no logger exists under Wine, so the disconnect prompt is too.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "catalogue/catalogue.h"
#include "e2e/korvel_exit_code.h"
#include "e2e/launch_evidence.h"
#include "resources/resource.h"
#include "support/test_main.h"
#include "support/wine_app_version.h"
#include "tools/uidriver/uidriver.h"

namespace {

std::string g_korvel;
const DWORD kWaitMs = 20000;

std::string ProgramBaseName()
{
    std::string name = g_korvel.substr(g_korvel.find_last_of("\\/") + 1);
    return name.substr(0, name.find_last_of('.'));
}

// Windows that exist in 32-bit editions only: no 64-bit program meets them.
bool Only32BitEditions(const std::string& winver)
{
    for (const char* v : { "win95", "win98", "winme", "nt40", "win2k", "winxp" })
        if (winver == v) return true;
    return false;
}

bool PrefixIs64()
{
    const char* arch = std::getenv("KORVEL_TEST_ARCH");
    return arch && std::string(arch) == "64";
}

enum class Act { Enter, Escape, Click, Answer };

// One window the user meets, and what the user does there.
struct Step {
    const char* name;       // "install type", "box 102", ...
    int markId;             // a control only that panel has; 0 for a message box
    unsigned short caption; // message of the caption: 101 stands for 101 or 202 by bitness; 0 not checked
    int textId;             // control whose text is checked (panels); 0 none
    std::vector<unsigned short> text;  // messages joined (panel control text, or box text)
    UINT icon;              // message boxes
    Act act;
    int actId;
};

const Step kInstallType = { "install type", IDC_PANEL_TEXT, 101, IDOK, { 125 }, 0, Act::Enter, 0 };
const Step kMaintenanceReinstall = { "maintenance", IDC_HEADING, 101, IDC_HEADING, { 166 }, 0, Act::Click, IDOK };
const Step kMaintenanceExit = { "maintenance", IDC_HEADING, 101, IDC_HEADING, { 166 }, 0, Act::Escape, 0 };
const Step kNoticeQuestionMark = { "new icon notice", IDC_ICON_BUTTON, 101, 0, {}, 0, Act::Click, IDC_ICON_BUTTON };
const Step kNoticeOk = { "new icon notice", IDC_ICON_BUTTON, 101, 0, {}, 0, Act::Enter, 0 };
const Step kVistaNotInstalled = { "run as administrator", IDC_VISTA_STATE, 111, IDC_VISTA_STATE, { 147 }, 0, Act::Enter, 0 };
const Step kVistaIncomplete = { "run as administrator", IDC_VISTA_STATE, 111, IDC_VISTA_STATE, { 148 }, 0, Act::Enter, 0 };
// The main panel, left with Cancel: asked first (answered Yes) unless nothing can be installed.
const Step kMainCancel = { "main panel", IDC_START, 101, IDC_STATUS_LINE, { 131 }, 0, Act::Click, IDCANCEL };
const Step kMainNothingToDo = { "main panel", IDC_START, 101, IDC_STATUS_LINE, { 114 }, 0, Act::Click, IDCANCEL };
const Step kQuitFirstInstall = { "quit question", 0, 0, 0, { 119, 120, 121, 122 }, MB_ICONQUESTION, Act::Answer, IDYES };
const Step kQuitExitOnly = { "quit question", 0, 0, 0, { 122 }, MB_ICONQUESTION, Act::Answer, IDYES };

struct Scenario {
    const char* name;
    const char* winver;
    const char* keyword;
    int state;
    std::vector<Step> steps;  // then the program ends
};

const Scenario kScenarios[] = {
    // Classes 0 and 1: the main panel only, whatever the keyword and the state.
    { "Win98Plain", "win98", "", 0, { kMainNothingToDo } },
    { "Win98FromInstallInstalled", "win98", "FROMINSTALL", 1, { kMainNothingToDo } },
    // Class 2.
    { "XpFromInstallInstalled", "winxp", "FROMINSTALL", 1, {} },
    { "XpFirstInstallation", "winxp", "", 0, { kInstallType, kMainCancel, kQuitFirstInstall } },
    { "XpFromInstallNothingInstalled", "win2k", "FROMINSTALL", 0, { kInstallType, kMainCancel, kQuitFirstInstall } },
    { "XpInstalled", "winxp", "", 1, { kMaintenanceReinstall, kMainCancel, kQuitExitOnly } },
    { "XpPartlyInstalledExit", "winxp", "ENGLISH", 2, { kMaintenanceExit } },
    // Class 3.
    { "VistaFromInstallNothingInstalled", "vista", "FROMINSTALL", 0,
      { kNoticeQuestionMark, kNoticeQuestionMark, kNoticeOk, kVistaNotInstalled } },
    { "Win7FromInstallPartlyInstalled", "win7", "FROMINSTALL", 2, { kVistaIncomplete } },
    { "Win7FromInstallInstalled", "win7", "FROMINSTALL", 1, {} },
    { "Win7FirstInstallation", "win7", "", 0, { kInstallType, kMainCancel, kQuitFirstInstall } },
    { "VistaInstalled", "vista", "", 1, { kMaintenanceReinstall, kMainCancel, kQuitExitOnly } },
    { "Win7PartlyInstalledExit", "win7", "", 2, { kMaintenanceExit } },
    { "Win7OtherKeyword", "win7", "ENGLISH", 0, {} },
    { "VistaKeywordOnXp", "winxp", "VISTA", 2, {} },
    // Class 3 from Windows 8 on (Windows 11 through the prefix's version keys).
    { "Win8FirstInstallation", "win8", "", 0, { kInstallType, kMainCancel, kQuitFirstInstall } },
    { "Win8FromInstallPartlyInstalled", "win8", "FROMINSTALL", 2, { kVistaIncomplete } },
    { "Win81Installed", "win81", "", 1, { kMaintenanceReinstall, kMainCancel, kQuitExitOnly } },
    { "Win81FromInstallInstalled", "win81", "FROMINSTALL", 1, {} },
    { "Win10FirstInstallation", "win10", "", 0, { kInstallType, kMainCancel, kQuitFirstInstall } },
    { "Win10FromInstallNothingInstalled", "win10", "FROMINSTALL", 0,
      { kNoticeQuestionMark, kNoticeQuestionMark, kNoticeOk, kVistaNotInstalled } },
    { "Win10PartlyInstalledExit", "win10", "", 2, { kMaintenanceExit } },
    { "Win11FirstInstallation", "win11", "", 0, { kInstallType, kMainCancel, kQuitFirstInstall } },
    { "Win11Installed", "win11", "", 1, { kMaintenanceReinstall, kMainCancel, kQuitExitOnly } },
};

std::string Joined(const std::vector<unsigned short>& ids)
{
    std::string s;
    for (unsigned short id : ids) s += GetMessageText(id);
    return s;
}

std::string ExpectedCaption(unsigned short id)
{
    return GetMessageText(id == 101 && PrefixIs64() ? 202 : id);
}

// What the user met: a panel by its marking control, or a box.
std::string NameOf(const uid::Window& w, const std::vector<Step>& steps)
{
    if (uid::IsMessageBox(w.hwnd)) return "box: " + uid::MessageBoxText(w.hwnd);
    uid::Control c;
    for (const Step& s : steps)
        if (s.markId && uid::FindControl(w.hwnd, s.markId, c)) return s.name;
    return "panel: " + w.title;
}

bool Perform(const uid::Window& w, const Step& s)
{
    switch (s.act) {
    case Act::Enter: return uid::PressEnter(w.hwnd);
    case Act::Escape: return uid::PressEscape(w.hwnd);
    case Act::Click: return uid::Click(w.hwnd, s.actId);
    case Act::Answer: return uid::Answer(w.hwnd, s.actId);
    }
    return false;
}

// Walks the steps on the started program: each window must be the next step's,
// then the program must end without showing anything else.
void Walk(uid::Program& korvel, const std::vector<Step>& steps)
{
    std::vector<std::string> seen, expected;
    for (const Step& s : steps) expected.push_back(s.markId ? s.name : "box: " + Joined(s.text));
    HWND previous = nullptr;
    for (const Step& s : steps) {
        uid::Window w = {};
        const bool found = uid::WaitUntil([&] {
            return uid::NewestDialog(uid::TopWindows(korvel.Pid()), w) && w.hwnd != previous;
        }, kWaitMs);
        if (!found) break;
        seen.push_back(NameOf(w, steps));
        if (seen.back() != expected[seen.size() - 1]) break;
        SCOPED_TRACE(s.name);
        if (s.caption) EXPECT_EQ(ExpectedCaption(s.caption), w.title);
        if (s.markId) {
            if (s.textId) EXPECT_EQ(Joined(s.text), uid::ControlText(w.hwnd, s.textId));
        } else {
            // The executable's base name: Korvel, or Korvel64 for the native build.
            EXPECT_EQ(ProgramBaseName(), w.title);
            EXPECT_EQ(s.icon, uid::MessageBoxIcon(w.hwnd));
        }
        EXPECT_TRUE(Perform(w, s));
        // Gone, or covered by what the action opened (a question keeps its panel up).
        uid::WaitUntil([&] {
            uid::Window next = {};
            return !::IsWindow(w.hwnd) || !::IsWindowVisible(w.hwnd) ||
                   (uid::NewestDialog(uid::TopWindows(korvel.Pid()), next) && next.hwnd != w.hwnd);
        }, kWaitMs);
        previous = w.hwnd;
    }
    DWORD code = 0;
    const bool ended = korvel.WaitExit(kWaitMs, &code);
    if (!ended) {
        uid::Window extra = {};
        if (uid::NewestDialog(uid::TopWindows(korvel.Pid()), extra)) seen.push_back("then " + NameOf(extra, steps));
    }
    EXPECT_EQ(expected, seen);
    EXPECT_TRUE(ended) << "the program did not end";
    if (ended) {
        EXPECT_EQ(kKorvelExitCode, code);
    }
}

class LaunchOutcomes : public ::testing::TestWithParam<Scenario> {
protected:
    void SetUp() override { SelectLanguage(false); }
};

std::string ScenarioName(const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; }

} // namespace

TEST_P(LaunchOutcomes, PanelsAndBoxesInOrder)
{
    const Scenario& sc = GetParam();
    if (sizeof(void*) == 8 && Only32BitEditions(sc.winver))
        GTEST_SKIP() << "no 64-bit program runs on " << sc.winver << ": the 32-bit build's run shows this row";
    WineAppVersion version(g_korvel, sc.winver);
    ASSERT_TRUE(version.Set());
    PlantedEvidence evidence(sc.state);
    ASSERT_TRUE(evidence.Ok());
    uid::Program korvel;
    ASSERT_TRUE(korvel.Start(g_korvel, sc.keyword)) << g_korvel;
    Walk(korvel, sc.steps);
}

INSTANTIATE_TEST_SUITE_P(Rows, LaunchOutcomes, ::testing::ValuesIn(kScenarios), ScenarioName);

// A second instance goes through its own first panel and is then told that
// another installation is running; the first one is not disturbed.
TEST(SingleInstance, SecondInstanceIsToldAfterItsFirstPanel)
{
    SelectLanguage(false);
    WineAppVersion version(g_korvel, "winxp");
    ASSERT_TRUE(version.Set());
    uid::Program first, second;
    ASSERT_TRUE(first.Start(g_korvel));
    uid::Window w = {};
    uid::Control c;
    ASSERT_TRUE(uid::WaitUntil([&] {
        return uid::NewestDialog(uid::TopWindows(first.Pid()), w) && uid::FindControl(w.hwnd, IDC_PANEL_TEXT, c);
    }, kWaitMs));
    ASSERT_TRUE(uid::PressEnter(w.hwnd));
    ASSERT_TRUE(uid::WaitUntil([&] {
        return uid::NewestDialog(uid::TopWindows(first.Pid()), w) && uid::FindControl(w.hwnd, IDC_START, c);
    }, kWaitMs)) << "first instance: no main panel";

    ASSERT_TRUE(second.Start(g_korvel));
    Walk(second, { kInstallType, { "box 102", 0, 0, 0, { 102 }, MB_ICONINFORMATION, Act::Answer, IDOK } });

    EXPECT_TRUE(first.Running());
    Walk(first, { kMainCancel, kQuitFirstInstall });
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s KORVEL_EXE [gtest options]\n", argv[0]);
        return 2;
    }
    g_korvel = argv[1];
    return RunSelectedTests();
}
