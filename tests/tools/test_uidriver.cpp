// The UI driver against a program of known controls, run in the same prefix.
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include "tools/fixture_session.h"

namespace {

using uid::Control;

// The dialog lives in another process, so its text is polled until it matches instead of being
// read once; false when kWaitMs runs out first.
bool TextBecomes(HWND dlg, int id, const std::string& want)
{
    return uid::WaitUntil([&] { return uid::ControlText(dlg, id) == want; }, kWaitMs);
}

// An object whose start failed must behave as one without a process: not running, and with no exit
// to wait for.
TEST(Program, StartOfAMissingProgramFails)
{
    uid::Program missing;
    EXPECT_FALSE(missing.Start("C:\\no\\such\\program.exe"));
    EXPECT_FALSE(missing.Running());
    EXPECT_FALSE(missing.WaitExit(0));
}

TEST(Program, KillEndsARunningProgram)
{
    uid::Program p;
    ASSERT_TRUE(p.Start(FixtureExe()));
    EXPECT_NE(0u, p.Pid());
    EXPECT_TRUE(p.Running());
    // The dialog waits for input, so the program cannot end by itself and this wait has to time
    // out.
    EXPECT_FALSE(p.WaitExit(200));
    p.Kill();
    EXPECT_FALSE(p.Running());
    // A wait of zero succeeds only if the process has already ended when Kill returns.
    EXPECT_TRUE(p.WaitExit(0));
}

using Reading = FixtureSession;

TEST_F(Reading, FindsTheDialogAmongTheProgramsWindows)
{
    // #32770 is the window class Windows gives its standard dialogs, message boxes included, which
    // is why IsMessageBox is checked separately below.
    EXPECT_EQ("#32770", dlg.cls);
    EXPECT_EQ("Fixture Form", dlg.title);
    EXPECT_EQ(program.Pid(), dlg.pid);
    EXPECT_TRUE(dlg.visible);
    EXPECT_TRUE(dlg.enabled);
    auto top = uid::TopWindows(program.Pid());
    ASSERT_EQ(1u, top.size());
    EXPECT_EQ(dlg.hwnd, top[0].hwnd);
    uid::Window byTitle = {};
    EXPECT_TRUE(uid::WaitForWindow(program.Pid(), [](const uid::Window& w) { return w.title == "Fixture Form"; },
                                   kWaitMs, byTitle));
    EXPECT_EQ(dlg.hwnd, byTitle.hwnd);
    // No window has this title, so the wait must run its 300 ms and fail; a search that ignored
    // its condition would pass the check above but not this one.
    EXPECT_FALSE(uid::WaitForWindow(program.Pid(), [](const uid::Window& w) { return w.title == "Other"; },
                                    300, byTitle));
    EXPECT_FALSE(uid::IsMessageBox(dlg.hwnd));
}

TEST_F(Reading, ReadsEveryControlInTabOrder)
{
    struct Want { int id; const char* cls; const char* text; bool visible, enabled, checked; };
    // The state just after WM_INITDIALOG has filled the edit field and ticked the check box.
    // Visible and enabled are independent: "Locked" is shown but disabled, "Secret" is enabled but
    // hidden.
    const Want want[] = {
        {IDC_NAME, "Edit", "Sample name", true, true, false},
        {IDC_REMEMBER, "Button", "Remember", true, true, true},
        {IDC_COUNT, "Button", "Count", true, true, false},
        {IDC_LOCKED, "Button", "Locked", true, false, false},
        {IDC_SECRET, "Button", "Secret", false, true, false},
        {IDC_COUNTER, "Static", "clicks: 0", true, true, false},
        {IDC_BOXES, "Button", "Boxes", true, true, false},
        {IDC_ANSWER, "Static", "answer: none", true, true, false},
        {IDOK, "Button", "OK", true, true, false},
        {IDCANCEL, "Button", "Cancel", true, true, false},
    };
    std::vector<Control> controls = uid::Controls(dlg.hwnd);
    // Has to stop the test on a mismatch, because the loop below indexes want by the number of
    // controls found.
    ASSERT_EQ(std::size(want), controls.size()) << uid::Describe(dlg.hwnd);
    RECT frame;
    ::GetWindowRect(dlg.hwnd, &frame);
    for (size_t i = 0; i < controls.size(); ++i) {
        const Control& c = controls[i];
        // Names the control's id in each failure of this round.
        SCOPED_TRACE(want[i].id);
        EXPECT_EQ(want[i].id, c.id);
        EXPECT_EQ(want[i].cls, c.cls);
        EXPECT_EQ(want[i].text, c.text);
        EXPECT_EQ(want[i].visible, c.visible);
        EXPECT_EQ(want[i].enabled, c.enabled);
        EXPECT_EQ(want[i].checked, c.checked);
        EXPECT_EQ(::GetDlgItem(dlg.hwnd, c.id), c.hwnd);
        // Both rectangles are in screen coordinates, so a control given relative to the dialog
        // would fall outside the frame unless the dialog sat at the screen's corner.
        EXPECT_TRUE(c.rect.left >= frame.left && c.rect.right <= frame.right && c.rect.top >= frame.top &&
                    c.rect.bottom <= frame.bottom && c.rect.right > c.rect.left);
    }
    Control found = {};
    ASSERT_TRUE(uid::FindControl(dlg.hwnd, IDC_LOCKED, found));
    EXPECT_EQ("Locked", found.text);
    // For an id no control has, the lookup fails and the text is empty.
    EXPECT_FALSE(uid::FindControl(dlg.hwnd, 4242, found));
    EXPECT_EQ("", uid::ControlText(dlg.hwnd, 4242));
    std::string lines = uid::Describe(dlg.hwnd);
    // Describe pads its columns, so the runs of spaces are part of what is compared.
    EXPECT_NE(std::string::npos, lines.find("1004 Button     visible disabled \"Locked\"")) << lines;
    EXPECT_NE(std::string::npos, lines.find("1005 Button     hidden  enabled  \"Secret\"")) << lines;
    EXPECT_NE(std::string::npos, lines.find("1002 Button     visible enabled  checked \"Remember\"")) << lines;
}

using Acting = FixtureSession;

TEST_F(Acting, ClicksOnlyWhatAUserCouldClick)
{
    EXPECT_TRUE(uid::Click(dlg.hwnd, IDC_COUNT));
    EXPECT_TRUE(TextBecomes(dlg.hwnd, IDC_COUNTER, "clicks: 1"));
    EXPECT_FALSE(uid::Click(dlg.hwnd, IDC_LOCKED));   // disabled
    EXPECT_FALSE(uid::Click(dlg.hwnd, IDC_SECRET));   // hidden
    EXPECT_FALSE(uid::Click(dlg.hwnd, IDC_COUNTER));  // not a button
    EXPECT_FALSE(uid::Click(dlg.hwnd, 4242));         // no such control
    // The fixture would count clicks on "Locked" and "Secret" too, so reaching exactly 2 here also
    // shows that the refused clicks above never arrived.
    EXPECT_TRUE(uid::Click(dlg.hwnd, IDC_COUNT));
    EXPECT_TRUE(TextBecomes(dlg.hwnd, IDC_COUNTER, "clicks: 2"));
    EXPECT_TRUE(uid::Click(dlg.hwnd, IDOK));
    // IDOK is 1 and two clicks were counted: 1 + 10 * 2 = 21.
    EXPECT_EQ(static_cast<DWORD>(IDOK + 20), ExitCode());
    EXPECT_FALSE(uid::Click(dlg.hwnd, IDOK));         // the window is gone
}

// Checks the file from the outside in: the headers against the window's size, the file's length
// against the headers, and then the pixels, which show that something was really drawn.
TEST_F(Acting, ScreenshotIsTheWindowsPicture)
{
    char dir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + "uidriver_shot.bmp";
    ASSERT_TRUE(uid::SaveScreenshot(dlg.hwnd, path));
    RECT rc;
    ::GetWindowRect(dlg.hwnd, &rc);
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bmp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ::DeleteFileA(path.c_str());
    // Both headers must be present before they are copied out of the buffer.
    ASSERT_GT(bmp.size(), sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER));
    BITMAPFILEHEADER file;
    BITMAPINFOHEADER info;
    // Copied instead of cast, since the bytes in the vector need not be aligned for these
    // structures.
    std::memcpy(&file, bmp.data(), sizeof file);
    std::memcpy(&info, bmp.data() + sizeof file, sizeof info);
    EXPECT_EQ(0x4D42, file.bfType);
    EXPECT_EQ(rc.right - rc.left, info.biWidth);
    // A positive height means the rows are stored from the bottom up. The pixel loop only gathers
    // colours, so it need not turn them round.
    EXPECT_EQ(rc.bottom - rc.top, info.biHeight);
    EXPECT_EQ(24, info.biBitCount);
    // Rows of a bitmap are padded to a multiple of four bytes: a width of 101 takes 303 bytes,
    // rounded up to 304.
    size_t stride = (static_cast<size_t>(info.biWidth) * 3 + 3) & ~size_t(3);
    // An assertion, because the loop below reads bmp at offsets worked out from these same
    // numbers.
    ASSERT_EQ(file.bfOffBits + stride * static_cast<size_t>(info.biHeight), bmp.size());
    EXPECT_EQ(bmp.size(), file.bfSize);
    // A dialog face with text and buttons: mostly not black, several colours.
    std::set<unsigned> colours;
    size_t black = 0, pixels = 0;
    for (int y = 0; y < info.biHeight; ++y)
        for (int x = 0; x < info.biWidth; ++x) {
            // Three bytes a pixel, in the order blue, green, red; the padding at the row's end is
            // never reached, as x stops at the width.
            const unsigned char* p = &bmp[file.bfOffBits + stride * static_cast<size_t>(y) + 3u * x];
            unsigned colour = p[0] | (p[1] << 8) | (p[2] << 16);
            colours.insert(colour);
            black += colour == 0;
            ++pixels;
        }
    // Less than a quarter may be black: of 40000 pixels, 9999 pass and 10000 do not.
    EXPECT_LT(black * 4, pixels);
    EXPECT_GE(colours.size(), 3u);
    // The picture itself could be taken, but the folder does not exist, so the failed write has to
    // be reported.
    EXPECT_FALSE(uid::SaveScreenshot(dlg.hwnd, std::string(dir) + "no\\such\\folder\\shot.bmp"));
}

// Returns the whole file, headers included, so two pictures can be compared byte by byte with ==.
// A failed save is recorded without ending the calling test.
std::vector<unsigned char> Shot(HWND wnd)
{
    char dir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + "uidriver_cover.bmp";
    EXPECT_TRUE(uid::SaveScreenshot(wnd, path));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bmp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before the deletion, which Windows can refuse while the file is open.
    in.close();
    ::DeleteFileA(path.c_str());
    return bmp;
}

// Every program's dialog opens at the same place, and other test runs share
// the screen: a picture must be the window's own, whatever covered it.
TEST_F(Acting, PicturesOfACoveredWindowAreItsOwn)
{
    uid::Program other;
    uid::Window cover = {};
    ASSERT_TRUE(other.Start(FixtureExe()));
    ASSERT_TRUE(uid::WaitForDialog(other.Pid(), kWaitMs, cover));
    ASSERT_TRUE(uid::Click(cover.hwnd, IDC_COUNT));   // so the two pictures differ
    ASSERT_TRUE(TextBecomes(cover.hwnd, IDC_COUNTER, "clicks: 1"));
    std::vector<unsigned char> covering = Shot(cover.hwnd);
    EXPECT_TRUE(covering != Shot(dlg.hwnd)) << "the picture shows the window on top of it";
    // The same window pictured twice must give equal bytes; otherwise the difference found above
    // would prove nothing.
    EXPECT_TRUE(covering == Shot(cover.hwnd));

    // The box opens in the middle of the screen; the other program is moved
    // over it and raised.
    ASSERT_TRUE(uid::Click(dlg.hwnd, IDC_BOXES));
    uid::Window box = {};
    // WaitForDialog is given no time of its own and can still report the owner until the box is
    // up. The handles are therefore compared, and WaitUntil does the repeating.
    ASSERT_TRUE(uid::WaitUntil([&] {
        return uid::WaitForDialog(program.Pid(), 0, box) && box.hwnd != dlg.hwnd;
    }, kWaitMs));
    RECT boxRect;
    ::GetWindowRect(box.hwnd, &boxRect);
    ASSERT_TRUE(::SetWindowPos(cover.hwnd, nullptr, boxRect.left - 20, boxRect.top - 20, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    Shot(cover.hwnd);
    // The fixture's first box is the one with the stop icon; it must be recognised even with the
    // other program's window moved to the same place.
    EXPECT_EQ(static_cast<UINT>(MB_ICONSTOP), uid::MessageBoxIcon(box.hwnd));
    EXPECT_TRUE(uid::Answer(box.hwnd, IDOK));
}

// Keys reach the dialog manager as from the keyboard: Enter is the default
// button (the focus is in the edit field), Escape and the close command Cancel.
TEST(Keys, EndTheDialogThroughItsDialogManager)
{
    // The actions share one signature, so a function pointer lets a single loop try them all.
    struct Case { const char* name; bool (*act)(HWND); DWORD exitCode; };
    const Case cases[] = {
        {"Enter", uid::PressEnter, IDOK},
        {"Escape", uid::PressEscape, IDCANCEL},
        {"close command", uid::SendSysClose, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs a program of its own, since each action ends the dialog and with it the
        // process.
        uid::Program p;
        uid::Window w = {};
        ASSERT_TRUE(p.Start(FixtureExe()));
        ASSERT_TRUE(uid::WaitForDialog(p.Pid(), kWaitMs, w));
        EXPECT_TRUE(c.act(w.hwnd));
        DWORD code = 0;
        EXPECT_TRUE(p.WaitExit(kWaitMs, &code));
        // Nothing was clicked, so the code is the dialog's result alone: 1 for Enter, 2 for the
        // other two.
        EXPECT_EQ(c.exitCode, code);
    }
}

TEST_F(Acting, EnterPressesTheFocusedButton)
{
    // Tab order: the edit field, the check box, then "Count".
    DWORD thread = ::GetWindowThreadProcessId(dlg.hwnd, nullptr);
    GUITHREADINFO info = {};
    // GetGUIThreadInfo fails unless the structure's size is filled in.
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetGUIThreadInfo(thread, &info));
    EXPECT_EQ(::GetDlgItem(dlg.hwnd, IDC_NAME), info.hwndFocus);
    for (int i = 0; i < 2; ++i) {
        ::PostMessageA(info.hwndFocus ? info.hwndFocus : dlg.hwnd, WM_KEYDOWN, VK_TAB, 1);
        // Each Tab is confirmed before the next is posted: round 0 waits for the check box, round
        // 1 for "Count". The wait also refreshes info, so the second key goes to the control that
        // now has the focus.
        ASSERT_TRUE(uid::WaitUntil([&] {
            ::GetGUIThreadInfo(thread, &info);
            return info.hwndFocus == ::GetDlgItem(dlg.hwnd, i == 0 ? IDC_REMEMBER : IDC_COUNT);
        }, kWaitMs));
    }
    // Had Enter gone to the default button, the dialog would have closed with IDOK and the counter
    // would not have moved.
    EXPECT_TRUE(uid::PressEnter(dlg.hwnd));
    EXPECT_TRUE(TextBecomes(dlg.hwnd, IDC_COUNTER, "clicks: 1"));
    EXPECT_TRUE(uid::PressEscape(dlg.hwnd));
    // IDCANCEL plus one counted click: 2 + 10 = 12.
    EXPECT_EQ(static_cast<DWORD>(IDCANCEL + 10), ExitCode());
}

using Boxes = FixtureSession;

TEST_F(Boxes, ReadsAndAnswersEachMessageBox)
{
    // The fixture's boxes, in its order.
    struct Case { const char* text; UINT icon; int button; bool byEnter; int wrongButton; };
    // An icon of 0 stands for a box without one. wrongButton is an id the box is expected not to
    // offer, and byEnter marks the box that is answered with the Enter key instead of by button
    // id.
    const Case cases[] = {
        {"Stop here?\r\nSecond line", MB_ICONSTOP, IDCANCEL, false, IDYES},
        {"Go on?", MB_ICONQUESTION, IDNO, false, IDOK},
        {"Careful", MB_ICONEXCLAMATION, IDOK, true, IDCANCEL},
        {"Done.", MB_ICONINFORMATION, IDOK, false, IDNO},
        {"Plain", 0, IDRETRY, false, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(uid::Click(dlg.hwnd, IDC_BOXES));
        uid::Window box = {};
        ASSERT_TRUE(uid::WaitUntil([&] {
            return uid::WaitForDialog(program.Pid(), 0, box) && box.hwnd != dlg.hwnd;
        }, kWaitMs));
        EXPECT_EQ("Fixture", box.title);
        EXPECT_TRUE(uid::IsMessageBox(box.hwnd)) << uid::Describe(box.hwnd);
        EXPECT_EQ(c.text, uid::MessageBoxText(box.hwnd));
        EXPECT_EQ(c.icon, uid::MessageBoxIcon(box.hwnd)) << uid::Describe(box.hwnd);
        // The box disables its owner: no click reaches the owner meanwhile.
        EXPECT_FALSE(uid::Click(dlg.hwnd, IDC_COUNT));
        EXPECT_FALSE(uid::PressEscape(dlg.hwnd));
        // The refused answer must leave the box open, as the right one is given to the same window
        // next.
        EXPECT_FALSE(uid::Answer(box.hwnd, c.wrongButton));
        EXPECT_TRUE(c.byEnter ? uid::PressEnter(box.hwnd) : uid::Answer(box.hwnd, c.button));
        // The fixture writes MessageBoxA's return value, so answering No to "Go on?" gives
        // "answer: 7".
        EXPECT_TRUE(TextBecomes(dlg.hwnd, IDC_ANSWER, "answer: " + std::to_string(c.button)))
            << uid::ControlText(dlg.hwnd, IDC_ANSWER);
        // The next round accepts any dialog other than dlg, so this box must be gone first or it
        // could be found again.
        EXPECT_TRUE(uid::WaitUntil([&] { return !::IsWindow(box.hwnd); }, kWaitMs));
    }
    // One click on "Count" was tried during each of the five boxes, and none may have been
    // counted.
    EXPECT_EQ("clicks: 0", uid::ControlText(dlg.hwnd, IDC_COUNTER));
    EXPECT_TRUE(uid::PressEscape(dlg.hwnd));
    EXPECT_EQ(static_cast<DWORD>(IDCANCEL), ExitCode());
}

TEST_F(Boxes, DescribeEscapesTheMessageText)
{
    ASSERT_TRUE(uid::Click(dlg.hwnd, IDC_BOXES));
    uid::Window box = {};
    ASSERT_TRUE(uid::WaitUntil([&] {
        return uid::WaitForDialog(program.Pid(), 0, box) && box.hwnd != dlg.hwnd;
    }, kWaitMs));
    std::string lines = uid::Describe(box.hwnd);
    // The line break must appear as the visible characters \r\n, not as a real break; the doubled
    // backslashes here each stand for one.
    EXPECT_NE(std::string::npos, lines.find("\"Stop here?\\r\\nSecond line\"")) << lines;
    EXPECT_NE(std::string::npos, lines.find("     1 Button     visible enabled  \"OK\"")) << lines;
}

} // namespace
