/*
 * Checks the main window's title bar in two settings. Alone in a bare frame, the button bits
 * decide which buttons and logo exist and where the stretched strip and the fixed 77 by 18
 * ornament sit. Inside the running program, its buttons switch views, hide or minimise the window
 * and hand a channel to the ticker bar, and dragging its strip moves the window and stores the
 * position. The geometry fixture builds a fresh frame on each Open, so the previous one must be
 * destroyed first. The program fixture waits for the close button to reach its laid-out place
 * before any test clicks.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include <wx/bmpbuttn.h>
#include <wx/config.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/ConfigKeys.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/RunningProgram.h"
#include "tests/gui/support/SystemTray.h"
#include "ui/MainTitleBar.h"
#include "ui/TickerBar.h"

// Gives the GUI test harness a ProgramUnderTest as its application object.
wxApp* CreateGuiTestApp() {
    return new ProgramUnderTest;
}

namespace {

// A title bar alone in a plain frame, 400 pixels wide.
class TitleBarGeometryTest : public testing::Test {
  protected:
    // FilesDir is set before any bar is built in Open.
    void SetUp() override { FilesDir = std::string(BROLAVEK_SOURCE_DATA_DIR) + "/pliki/"; }
    // Builds a 400 by 60 borderless frame at (50, 50) and a bar TITLE_BAR_HEIGHT high across its
    // top. The bits choose the bar's buttons. A failed ShowAndWait returns from Open only.
    void Open(long bits) {
        frame = new TestFrame("belka", wxPoint(50, 50), wxSize(400, 60), wxNO_BORDER);
        // A second child keeps the frame from stretching the bar over its whole area.
        new wxPanel(frame, wxID_ANY, wxPoint(0, 30), wxSize(10, 10));
        bar = new MainTitleBar(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, TITLE_BAR_HEIGHT),
                               wxTAB_TRAVERSAL, "belka", bits);
        ASSERT_TRUE(ShowAndWait(frame));
    }
    // Destroys only a frame a test left open. The geometry loop nulls frame after each destroy, so
    // nothing is destroyed twice.
    void TearDown() override {
        if (frame != nullptr) {
            DestroyAndWait(frame);
        }
    }

    TestHome home;
    wxFrame* frame = nullptr;
    MainTitleBar* bar = nullptr;
};

// The close button sits at 383, which is 400 minus 17, and each further button is 17 to the left
// (366, 349, 332), 15 wide with 2 pixels between. The ornament ends at the leftmost button: for
// MAIN_TITLE_BUTTONS it spans 272 to 349, and the strip fills from the logo's end at 80 to 272, a
// width of 192. With no buttons and no logo, the ornament ends at 400, starting at 323, and the
// strip spans 0 to 323.
TEST_F(TitleBarGeometryTest, ButtonsStripAndOrnamentByTheButtonBits) {
    struct Case {
        long bits;
        int closeX, showBarX, minimizeX, optionsX;  // -1: no such button
        bool logo;
        wxRect strip, ornament;
    } cases[] = {
        {MAIN_TITLE_BUTTONS, 383, 366, -1, 349, true, wxRect(80, 0, 192, 18),
         wxRect(272, 0, 77, 18)},
        {TITLE_BUTTON_CLOSE, 383, -1, -1, -1, false, wxRect(0, 0, 306, 18), wxRect(306, 0, 77, 18)},
        {0, -1, -1, -1, -1, false, wxRect(0, 0, 323, 18), wxRect(323, 0, 77, 18)},
        {0xf8, 383, 366, 349, 332, true, wxRect(80, 0, 175, 18), wxRect(255, 0, 77, 18)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        Open(c.bits);
        const std::pair<wxBitmapButton*, int> buttons[] = {{bar->closeButton, c.closeX},
                                                           {bar->showBarButton, c.showBarX},
                                                           {bar->minimizeButton, c.minimizeX},
                                                           {bar->optionsButton, c.optionsX}};
        for (const auto& [button, x] : buttons) {
            if (x < 0) {
                EXPECT_EQ(button, nullptr);
            } else {
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->GetRect(), wxRect(x, 2, 15, 14));
            }
        }
        EXPECT_EQ(bar->logoButton != nullptr, c.logo);
        if (c.logo) {
            EXPECT_EQ(bar->logoButton->GetRect(), wxRect(0, 0, 80, 18));
        }
        EXPECT_EQ(bar->StripRect(), c.strip);
        EXPECT_EQ(bar->OrnamentRect(), c.ornament);
        // The strip bitmap is resized to the strip's width, while the ornament bitmap stays 77 by
        // 18.
        EXPECT_EQ(bar->stripBitmap.GetSize(), c.strip.GetSize());
        EXPECT_EQ(bar->ornamentBitmap.GetSize(), wxSize(77, 18));
        // Nulled so the next Open starts clean and TearDown skips this frame.
        DestroyAndWait(frame);
        frame = nullptr;
    }
}

// At width 308 the close button moves to 291 and the options button to 257, so the ornament spans
// 180 to 257 and the strip 80 to 180, 100 wide. At 500 the close button is at 483, the options
// button at 449, the ornament starts at 372, and the strip is 80 to 372, 292 wide.
TEST_F(TitleBarGeometryTest, ButtonsFollowTheWidthAndTheStripIsRescaled) {
    Open(MAIN_TITLE_BUTTONS);
    bar->SetSize(308, TITLE_BAR_HEIGHT);
    // Buttons move on the resize's events, so the test waits for them instead of reading at once.
    ASSERT_TRUE(RunEventsUntil([&] { return bar->closeButton->GetPosition().x == 291; }));
    EXPECT_EQ(bar->showBarButton->GetPosition(), wxPoint(274, 2));
    EXPECT_EQ(bar->optionsButton->GetPosition(), wxPoint(257, 2));
    EXPECT_EQ(bar->stripBitmap.GetSize(), wxSize(100, 18));
    bar->SetSize(500, TITLE_BAR_HEIGHT);
    ASSERT_TRUE(RunEventsUntil([&] { return bar->closeButton->GetPosition().x == 483; }));
    EXPECT_EQ(bar->stripBitmap.GetSize(), wxSize(292, 18));
}

// More than 12 colours means the pictures were painted, not just the bar's grey. The capture is
// also saved at four times its size.
TEST_F(TitleBarGeometryTest, DrawsItsPictures) {
    Open(MAIN_TITLE_BUTTONS);
    // Logo, strip, ornament and three buttons on the grey of the bar.
    EXPECT_TRUE(RunEventsUntil([&] { return CountColours(CaptureWindow(bar)) > 12; }));
    const wxImage shot = CaptureWindow(bar);
    SaveScreenshot(bar, "titlebar");
    WriteImageFile(shot.Scale(shot.GetWidth() * 4, shot.GetHeight() * 4),
                   std::string(BROLAVEK_SCREENSHOT_DIR) + "/titlebar-x4.png", wxBITMAP_TYPE_PNG);
}

// The program's main window and what its title bar's buttons do.
class TitleBarTest : public testing::Test {
  protected:
    // Puts the main window at (30, 40), 400 by 500, and adds three user channels before starting
    // the program. The wait for the close button at x 381 ensures layout is done before any click.
    void SetUp() override {
        program.PlaceMainWindow(wxRect(30, 40, 400, 500));
        for (const char* path : {"/a.xml", "/b.xml", "/c.xml"}) {
            program.AddUserChannel(path, std::string("Kanał ") + path);
        }
        ASSERT_TRUE(program.Start());
        main = program.Main();
        bar = main->titleBar;
        ASSERT_TRUE(RunEventsUntil([&] { return bar->closeButton->GetPosition().x == 381; }));
    }

    RunningProgram program;
    MainFrame* main = nullptr;
    MainTitleBar* bar = nullptr;
};

// Stored start channels of none, 0 or 2 make the logo select channel 1, and 1 or 5 make it select
// channel 3.
TEST_F(TitleBarTest, LogoShowsTheStartChannelInTheNewsView) {
    struct Case {
        long start;  // -1: not stored
        int selected;
    } cases[] = {{-1, 1}, {0, 1}, {2, 1}, {1, 3}, {5, 3}};
    ChannelList& list = program.Channels();
    // A cycle still running would mark the news fresh again behind the logo's back.
    ASSERT_TRUE(program.WaitForHeadlines());
    ASSERT_TRUE(RunEventsUntil([&] { return !list.refreshing; }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        if (c.start < 0) {
            AppConfig->DeleteEntry(Key::StartChannel);
        } else {
            WriteNumber(Key::StartChannel, c.start);
        }
        // Each case begins in the settings view on channel 6 with fresh news. Deleting
        // gora_plik.htm lets its reappearance prove the news page was written anew by the click.
        program.App().ShowMainFrameSettings()->Show();
        list.selectedChannel = 6;
        list.freshNews = true;
        std::remove(program.PagePath("gora_plik.htm").c_str());
        // Clicks at one spot in quick succession would make a double click.
        RunEventsFor(600);
        ASSERT_TRUE(ClickAt(CentreOf(bar->logoButton)));
        EXPECT_TRUE(RunEventsUntil([&] { return list.selectedChannel == c.selected; }));
        EXPECT_TRUE(RunEventsUntil(
            [&] { return !ReadFileText(program.PagePath("gora_plik.htm")).empty(); }));
        EXPECT_EQ(main->ViewMode(), VIEW_NEWS);
        EXPECT_TRUE(RunEventsUntil([&] { return !list.freshNews; }));
    }
}

// With a tray running, the close button hides the window but keeps its settings view and the same
// frame object.
TEST_F(TitleBarTest, CloseButtonHidesTheWindowIntoTheTrayInItsView) {
    SystemTray tray;
    ASSERT_TRUE(tray.Started());
    program.App().ShowMainFrameSettings()->Show();
    ASSERT_TRUE(ClickAt(CentreOf(bar->closeButton)));
    EXPECT_TRUE(RunEventsUntil([&] { return !main->IsShown(); }));
    EXPECT_EQ(main->ViewMode(), VIEW_SETTINGS);
    EXPECT_EQ(program.Main(), main);
}

// No tray in this environment is a precondition, checked first.
TEST_F(TitleBarTest, WithoutATrayTheCloseButtonDoesNotHideTheWindow) {
    ASSERT_FALSE(BrolavekApp::TrayAvailable());
    ASSERT_TRUE(ClickAt(CentreOf(bar->closeButton)));
    // Minimised: the window manager keeps it, to be brought back from the task bar.
    EXPECT_TRUE(RunEventsUntil([&] { return main->IsIconized(); }));
    EXPECT_TRUE(main->IsShown());
    EXPECT_EQ(main->ViewMode(), VIEW_NEWS);
    // Restores the window and waits until it is placed on the screen again.
    main->Iconize(false);
    EXPECT_TRUE(RunEventsUntil([&] { return !main->IsIconized() && PlacedOnScreen(main); }));
}

// The settings view hides both news panels while the window stays shown.
TEST_F(TitleBarTest, OptionsButtonOpensTheSettingsView) {
    ASSERT_TRUE(ClickAt(CentreOf(bar->optionsButton)));
    EXPECT_TRUE(RunEventsUntil([&] { return main->ViewMode() == VIEW_SETTINGS; }));
    EXPECT_TRUE(main->IsShown());
    EXPECT_FALSE(main->topPanel->IsShown());
    EXPECT_FALSE(main->bottomPanel->IsShown());
}

// Selected 1 hands the ticker channel 2, 3 hands it 4, and 7 keeps 7. Each click also resets
// tickerItem from 3 to 0.
TEST_F(TitleBarTest, ShowBarHandsTheTickerThePartnerOfABuiltInChannel) {
    ChannelList& list = program.Channels();
    ASSERT_EQ(list.Count(), 8);
    const std::pair<int, int> cases[] = {{1, 2}, {3, 4}, {7, 7}};
    for (const auto& [selected, ticker] : cases) {
        SCOPED_TRACE(selected);
        list.selectedChannel = selected;
        list.tickerChannel = 0;
        list.tickerItem = 3;
        ASSERT_TRUE(ClickAt(CentreOf(bar->showBarButton)));
        EXPECT_TRUE(RunEventsUntil([&list, want = ticker] { return list.tickerChannel == want; }));
        EXPECT_EQ(list.tickerItem, 0);
        // The bar takes over from the main window, which goes out of the way.
        EXPECT_TRUE(RunEventsUntil([&] { return !main->IsShown(); }));
        ASSERT_NE(TheApp().tickerBar, nullptr);
        EXPECT_TRUE(TheApp().tickerBar->IsShown());
        // The window is shown again so the next case's click lands on a visible button.
        main->Show();
        ASSERT_TRUE(RunEventsUntil([&] { return main->IsShownOnScreen(); }));
    }
}

// Starting from the settings view, the click leaves the hidden window in VIEW_NEWS.
TEST_F(TitleBarTest, ShowBarFromTheSettingsLeavesTheHiddenWindowInItsNewsView) {
    program.App().ShowMainFrameSettings()->Show();
    ASSERT_TRUE(ClickAt(CentreOf(bar->showBarButton)));
    EXPECT_TRUE(RunEventsUntil([&] { return !main->IsShown(); }));
    EXPECT_EQ(main->ViewMode(), VIEW_NEWS);
    ASSERT_NE(TheApp().tickerBar, nullptr);
    EXPECT_TRUE(TheApp().tickerBar->IsShown());
}

// Grabbing the strip 20 pixels in and 9 down and moving by (60, 40) takes the window from (30, 40)
// to (90, 80). The position must appear both in the config and in the file text.
TEST_F(TitleBarTest, DragMovesTheWindowAndStoresItsPosition) {
    const wxRect strip = bar->StripRect();
    const wxPoint from = bar->GetScreenPosition() + wxSize(strip.x + 20, 9);
    ASSERT_TRUE(DragMouse(from, from + wxSize(60, 40)));
    EXPECT_TRUE(RunEventsUntil([&] {
        return main->GetPosition() == wxPoint(90, 80) &&
               ScreenFrameRect(main).GetPosition() == wxPoint(90, 80);
    }));
    EXPECT_EQ(ReadNumber(std::string(Key::MainWindow) + Key::PosX, -1), 90);
    EXPECT_EQ(ReadNumber(std::string(Key::MainWindow) + Key::PosY, -1), 80);
    const std::string stored = ReadFileText(program.home.ConfigFile());
    EXPECT_NE(stored.find("pos.x=90"), std::string::npos);
    EXPECT_NE(stored.find("pos.y=80"), std::string::npos);

    // Partly off the screen is allowed, and stored as it is.
    const wxPoint again = bar->GetScreenPosition() + wxSize(strip.x + 20, 9);
    // Moving 150 pixels left from 90 gives -60, which is stored as it is, and the window's size
    // stays unchanged.
    ASSERT_TRUE(DragMouse(again, wxPoint(again.x - 150, 5)));
    EXPECT_TRUE(RunEventsUntil(
        [&] { return main->GetPosition().x == -60 && ScreenFrameRect(main).x == -60; }));
    EXPECT_EQ(ReadNumber(std::string(Key::MainWindow) + Key::PosX, 0), -60);
    EXPECT_EQ(main->GetSize(), wxSize(400, 500));
}

TEST_F(TitleBarTest, ADragThatMovesNothingStoresNothing) {
    const std::string x = std::string(Key::MainWindow) + Key::PosX;
    const std::string y = std::string(Key::MainWindow) + Key::PosY;
    // The keys are deleted first, so any write at all would show in HasEntry.
    AppConfig->DeleteEntry(x);
    AppConfig->DeleteEntry(y);
    const wxRect strip = bar->StripRect();
    ASSERT_TRUE(MoveMouseTo(bar->GetScreenPosition() + wxSize(strip.x + 20, 9)));
    ASSERT_TRUE(PressLeft());
    // A step of the drag that leaves the pointer where it was pressed.
    SendLeftButtonEvent(bar, wxEVT_MOTION, wxPoint(strip.x + 20, 9));
    ASSERT_TRUE(ReleaseLeft());
    EXPECT_EQ(main->GetPosition(), wxPoint(30, 40));
    EXPECT_FALSE(HasEntry(x));
    EXPECT_FALSE(HasEntry(y));
}

// On a loaded machine the press is handled when the pointer has already moved on: the
// window still moves with the pointer from where it was pressed.
TEST_F(TitleBarTest, APressHandledLateDragsFromWhereItWasPressed) {
    // The pointer is already 60 by 40 past the press point when the press event is delivered. The
    // motion event then moves the window to (90, 80) before any events are pumped, and the release
    // stores that position.
    const wxPoint pressed(bar->StripRect().x + 20, 9);
    ASSERT_TRUE(MoveMouseTo(bar->ClientToScreen(pressed) + wxSize(60, 40)));
    SendLeftButtonEvent(bar, wxEVT_LEFT_DOWN, pressed);
    SendLeftButtonEvent(bar, wxEVT_MOTION, pressed + wxSize(60, 40));
    EXPECT_EQ(main->GetPosition(), wxPoint(90, 80));
    SendLeftButtonEvent(bar, wxEVT_LEFT_UP, pressed + wxSize(60, 40));
    EXPECT_EQ(ReadNumber(std::string(Key::MainWindow) + Key::PosX, -1), 90);
    EXPECT_EQ(ReadNumber(std::string(Key::MainWindow) + Key::PosY, -1), 80);
    EXPECT_TRUE(
        RunEventsUntil([&] { return ScreenFrameRect(main).GetPosition() == wxPoint(90, 80); }));
}

}  // namespace
