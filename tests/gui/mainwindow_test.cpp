#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <wx/config.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/ProgramWindows.h"
#include "tests/gui/support/RunningProgram.h"
#include "tests/gui/support/SystemTray.h"
#include "ui/MainTitleBar.h"
#include "ui/ResizeGrip.h"

wxApp* CreateGuiTestApp() {
    return new ProgramUnderTest;
}

namespace {

long Stored(const char* suffix) {
    return ReadNumber(std::string(Key::MainWindow) + suffix, -1);
}

bool HasColour(const wxImage& image, int x, int y, const wxColour& colour) {
    return image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
           image.GetBlue(x, y) == colour.Blue();
}

// The channel tabs of the bottom pane as the screen shows them, left to right: runs of the
// tabs' colour just under their top edge.
std::vector<wxRect> TabsOnScreen(MainFrame* main) {
    const wxColour tabColour(0xdf, 0xe6, 0xf3);
    const wxRect pane = main->bottomPane->GetScreenRect();
    const wxImage shot = CaptureWindow(main->bottomPane);
    const int y = 6;
    std::vector<wxRect> tabs;
    int start = -1;
    // The pane's first and last two columns lie under its panel's edge.
    for (int x = 2; x < shot.GetWidth() - 2; ++x) {
        const bool tab = HasColour(shot, x, y, tabColour);
        if (tab && start < 0) {
            start = x;
        } else if (!tab && start >= 0) {
            if (x - start >= 10) {
                tabs.push_back(wxRect(pane.x + start, pane.y + 4, x - start, 20));
            }
            start = -1;
        }
    }
    return tabs;
}

// Runs the event loop as the program's main loop; true when it ended by itself after
// `trigger` ran.
bool MainLoopEndsAfter(const std::function<void()>& trigger) {
    bool timedOut = false;
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        timedOut = true;
        wxTheApp->ExitMainLoop();
    });
    guard.StartOnce(20000);
    wxTheApp->CallAfter(trigger);
    wxTheApp->MainLoop();
    guard.Stop();
    return !timedOut;
}

class MainWindowTest : public testing::Test {
  protected:
    bool StartWithSize(int width, int height) {
        program.PlaceMainWindow(wxRect(30, 40, width, height));
        return program.Start();
    }
    // Waits until the frame has the geometry and the layout that goes with it.
    bool Becomes(const wxRect& frame) {
        const bool ok = RunEventsUntil([&] {
            MainFrame* main = program.Main();
            const wxSize size = frame.GetSize();
            return main->GetRect() == frame &&
                   main->cornerGrip->GetPosition() == wxPoint(size.x - 10, size.y - 10);
        });
        if (!ok) {
            const wxRect r = program.Main()->GetRect();
            ADD_FAILURE() << "frame at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        }
        return ok;
    }

    RunningProgram program;
};

TEST_F(MainWindowTest, FirstStartOpensAtTheMinimumSizeAndStoresIt) {
    ASSERT_TRUE(program.Start());
    MainFrame* main = program.Main();
    // The banner is 60 high until one arrives: 18 + 60 + 350.
    EXPECT_TRUE(Becomes(wxRect(10, 100, 310, 428)));
    EXPECT_EQ(main->ViewMode(), VIEW_NEWS);
    EXPECT_EQ(main->GetName(), "brolavekOkno");
    EXPECT_EQ(main->GetTitle(), "Brolavek");
    EXPECT_EQ(main->GetId(), ID_MAIN_FRAME);
    // No tray runs: the window keeps a task-bar button to come back from.
    EXPECT_FALSE(main->HasFlag(wxFRAME_NO_TASKBAR));
    EXPECT_FALSE(main->HasFlag(wxSTAY_ON_TOP));
    EXPECT_TRUE(main->GetIcon().IsOk());
    EXPECT_EQ(Stored(Key::SizeX), 310);
    EXPECT_EQ(Stored(Key::SizeY), 428);
}

TEST_F(MainWindowTest, WithATrayTheWindowStaysOffTheTaskBar) {
    SystemTray tray;
    ASSERT_TRUE(tray.Started());
    ASSERT_TRUE(program.Start());
    EXPECT_TRUE(program.Main()->HasFlag(wxFRAME_NO_TASKBAR));
    EXPECT_TRUE(program.Main()->HasFlag(wxFRAME_TOOL_WINDOW));
}

TEST_F(MainWindowTest, StartShowsTheHeadlinesAndTheTabs) {
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.WaitForHeadlines());
    MainFrame* main = program.Main();

    const std::string top = ReadFileText(program.PagePath("gora_plik.htm"));
    const std::string bottom = ReadFileText(program.PagePath("dol_plik.htm"));
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(top.find("http://example.org/czolowka/" + std::to_string(i)), std::string::npos);
    }
    EXPECT_NE(bottom.find("wcnl://1/"), std::string::npos);
    EXPECT_NE(bottom.find("wcnl://3/"), std::string::npos);
    EXPECT_EQ(main->topPane->CurrentUrl(), "file://" + program.PagePath("gora_plik.htm"));
    EXPECT_EQ(main->bottomPane->CurrentUrl(), "file://" + program.PagePath("dol_plik.htm"));

    // Headlines, tabs and banner are drawn: many colours in each pane.
    EXPECT_TRUE(RunEventsUntil([&] { return CountColours(CaptureWindow(main->topPanel)) > 8; }));
    EXPECT_TRUE(RunEventsUntil([&] { return CountColours(CaptureWindow(main->bottomPanel)) > 8; }));
    EXPECT_FALSE(SaveScreenshot(main, "mainwindow-news").empty());
}

TEST_F(MainWindowTest, LayoutOfA400By500Window) {
    ASSERT_TRUE(StartWithSize(400, 500));
    MainFrame* main = program.Main();
    ASSERT_TRUE(Becomes(wxRect(30, 40, 400, 500)));
    EXPECT_EQ(main->minWidth, 310);
    EXPECT_EQ(main->minHeight, 428);
    EXPECT_EQ(main->titleBar->GetRect(), wxRect(1, 1, 398, 18));
    EXPECT_EQ(main->topPanel->GetRect(), wxRect(1, 19, 398, 385));
    EXPECT_EQ(main->bottomPanel->GetRect(), wxRect(1, 404, 398, 86));
    EXPECT_EQ(main->topPane->GetRect(), wxRect(-2, -2, 402, 389));
    EXPECT_EQ(main->bottomPane->GetRect(), wxRect(-2, -2, 402, 90));
    EXPECT_EQ(main->cornerGrip->GetRect(), wxRect(390, 490, 9, 9));
    EXPECT_EQ(main->leftGrip->GetRect(), wxRect(0, 0, 1, 500));
    EXPECT_EQ(main->rightGrip->GetRect(), wxRect(399, 0, 1, 500));
    EXPECT_EQ(main->topGrip->GetRect(), wxRect(0, 0, 400, 1));
    EXPECT_EQ(main->bottomGrip->GetRect(), wxRect(0, 499, 400, 1));
    for (ResizeGrip* grip :
         {main->cornerGrip, main->leftGrip, main->rightGrip, main->topGrip, main->bottomGrip}) {
        EXPECT_EQ(grip->minWidth, 310);
        EXPECT_EQ(grip->minHeight, 428);
    }
    // The one-pixel shrink while the window was made is never stored.
    RunEventsFor(200);
    EXPECT_EQ(Stored(Key::SizeX), 400);
    EXPECT_EQ(Stored(Key::SizeY), 500);
}

TEST_F(MainWindowTest, ATallerBannerRaisesTheMinimumAndTheWindowGrows) {
    ASSERT_TRUE(StartWithSize(400, 430));
    MainFrame* main = program.Main();
    ASSERT_TRUE(Becomes(wxRect(30, 40, 400, 430)));
    program.Channels().bannerHeight = 100;
    main->LayoutChildren();
    EXPECT_EQ(main->minHeight, 18 + 100 + 350);
    EXPECT_TRUE(Becomes(wxRect(30, 40, 400, 468)));
    EXPECT_EQ(main->bottomPanel->GetRect(), wxRect(1, 468 - 126 - 10, 398, 126));
    EXPECT_EQ(Stored(Key::SizeY), 468);
}

TEST_F(MainWindowTest, CornerGripResizesWithinTheMinimum) {
    ASSERT_TRUE(StartWithSize(400, 500));
    MainFrame* main = program.Main();
    ASSERT_TRUE(Becomes(wxRect(30, 40, 400, 500)));
    const wxPoint corner = main->cornerGrip->GetScreenRect().GetPosition() + wxSize(4, 4);
    ASSERT_TRUE(DragMouse(corner, corner + wxSize(60, 40)));
    // The grip lies 10 pixels in from the corner: the far edges land 1 pixel short of it.
    EXPECT_TRUE(Becomes(wxRect(30, 40, 459, 539)));
    EXPECT_TRUE(RunEventsUntil([] { return Stored(Key::SizeX) == 459; }));
    EXPECT_EQ(Stored(Key::SizeY), 539);

    // Far inwards: the window stops short of the minimum, never below it.
    const wxPoint now = main->cornerGrip->GetScreenRect().GetPosition() + wxSize(4, 4);
    ASSERT_TRUE(DragMouse(now, now - wxSize(300, 300), 10));
    RunEventsFor(200);
    const wxSize size = main->GetSize();
    EXPECT_GE(size.x, 310);
    EXPECT_GE(size.y, 428);
    EXPECT_LT(size.x, 459);
    EXPECT_LT(size.y, 539);
    EXPECT_EQ(main->GetPosition(), wxPoint(30, 40));
    EXPECT_EQ(main->cornerGrip->GetPosition(), wxPoint(size.x - 10, size.y - 10));
}

TEST_F(MainWindowTest, LeftGripMovesTheLeftEdgeAndStoresThePosition) {
    ASSERT_TRUE(StartWithSize(400, 500));
    MainFrame* main = program.Main();
    ASSERT_TRUE(Becomes(wxRect(30, 40, 400, 500)));
    const wxPoint edge = main->leftGrip->GetScreenRect().GetPosition() + wxSize(0, 200);
    ASSERT_TRUE(DragMouse(edge, edge + wxSize(20, 0)));
    EXPECT_TRUE(Becomes(wxRect(50, 40, 380, 500)));
    EXPECT_TRUE(RunEventsUntil([] { return Stored(Key::PosX) == 50; }));
    EXPECT_EQ(Stored(Key::PosY), 40);
    EXPECT_EQ(Stored(Key::SizeX), 380);
}

TEST_F(MainWindowTest, GeometryReachesTheDiskSoonAfterAChange) {
    ASSERT_TRUE(StartWithSize(400, 500));
    MainFrame* main = program.Main();
    ASSERT_TRUE(Becomes(wxRect(30, 40, 400, 500)));
    main->SetSize(420, 510);
    EXPECT_TRUE(RunEventsUntil([&] {
        const std::string text = ReadFileText(program.home.ConfigFile());
        return text.find("size.x=420") != std::string::npos &&
               text.find("size.y=510") != std::string::npos;
    }));
}

TEST_F(MainWindowTest, SettingsViewKeepsTheSizeAndPaintsItsFooter) {
    ASSERT_TRUE(StartWithSize(400, 500));
    MainFrame* main = program.Main();
    ASSERT_TRUE(Becomes(wxRect(30, 40, 400, 500)));
    RunEventsFor(200);
    WriteNumber(std::string(Key::MainWindow) + Key::SizeX, 123);
    program.App().ShowMainFrameSettings();
    EXPECT_EQ(main->ViewMode(), VIEW_SETTINGS);
    EXPECT_FALSE(main->topPanel->IsShown());
    EXPECT_FALSE(main->bottomPanel->IsShown());
    EXPECT_EQ(Stored(Key::SizeX), 123);
    EXPECT_EQ(main->GetSize(), wxSize(400, 500));

    // The strip along the bottom and the version over it.
    const wxColour fill = [] {
        const wxImage strip(std::string(BROLAVEK_SOURCE_DATA_DIR) + "/pliki/pow_tlo1.gif");
        return wxColour(strip.GetRed(4, 2), strip.GetGreen(4, 2), strip.GetBlue(4, 2));
    }();
    EXPECT_TRUE(RunEventsUntil([&] {
        const wxImage shot = CaptureWindow(main);
        return HasColour(shot, 200, 500 - 18 + 2, fill) && HasColour(shot, 395, 500 - 18 + 2, fill);
    }));
    SaveScreenshot(main, "mainwindow-settings");

    // A resize in the settings view is stored again.
    main->SetSize(420, 500);
    EXPECT_TRUE(RunEventsUntil([] { return Stored(Key::SizeX) == 420; }));
}

TEST_F(MainWindowTest, AWindowMadeForTheSettingsStaysOnTopWithATaskBarButton) {
    ASSERT_TRUE(program.Start());
    // No main window any more, as if it had never been made.
    program.Main()->Destroy();
    ASSERT_TRUE(RunEventsUntil([&] { return wxTopLevelWindows.empty(); }));
    ASSERT_EQ(program.Main(), nullptr);
    EXPECT_EQ(program.App().GetMainViewMode(), -1);
    AppConfig->DeleteGroup(Key::MainWindow);

    MainFrame* main = program.App().ShowMainFrameSettings();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(program.Main(), main);
    EXPECT_EQ(program.App().GetMainViewMode(), VIEW_SETTINGS);
    EXPECT_TRUE(main->HasFlag(wxSTAY_ON_TOP));
    EXPECT_FALSE(main->HasFlag(wxFRAME_NO_TASKBAR));
    EXPECT_EQ(main->GetRect(), wxRect(10, 100, 320, 490));
    EXPECT_TRUE(main->IsShown());
}

TEST_F(MainWindowTest, ClickOnATabSelectsItsChannel) {
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.WaitForHeadlines());
    MainFrame* main = program.Main();
    std::vector<wxRect> tabs;
    ASSERT_TRUE(RunEventsUntil([&] {
        tabs = TabsOnScreen(main);
        return tabs.size() == 2;
    })) << tabs.size()
        << " tabs";

    // "Wiadomości", then "Sport".
    const wxRect sport = tabs[1];
    ASSERT_TRUE(ClickAt(wxPoint(sport.x + sport.width / 2, sport.y + sport.height / 2)));
    ASSERT_TRUE(RunEventsUntil([&] { return program.Channels().selectedChannel == 3; }));
    EXPECT_TRUE(RunEventsUntil([&] {
        return ReadFileText(program.PagePath("gora_plik.htm")).find("example.org/sporttop/0") !=
                   std::string::npos &&
               !main->topPane->IsLoading() && TopPaneShowsHeadlines(main);
    }));
    // The tabs are drawn anew, with the banner under them.
    EXPECT_TRUE(RunEventsUntil([&] {
        const wxImage shot = CaptureWindow(main->bottomPanel);
        return !main->bottomPane->IsLoading() && TabsOnScreen(main).size() == 2 &&
               HasColour(shot, shot.GetWidth() / 2, shot.GetHeight() - 20,
                         wxColour(0xc8, 0x10, 0x2e));
    }));
    EXPECT_EQ(main->ViewMode(), VIEW_NEWS);
    SaveScreenshot(main, "mainwindow-sport");
}

// Every way of closing the main window ends the program: its own link, a close request
// (as the window system sends it) and the tray's exit command.
TEST(MainWindowClosing, EveryPathEndsTheProgram) {
    struct Case {
        const char* name;
        std::function<void(RunningProgram&)> close;
        bool marksSeen;
    } cases[] = {
        {"link wcmd://3/0",
         [](RunningProgram& program) {
             bool cancel = false;
             MainFrame* main = program.Main();
             main->OnBeforeNavigate(*main->topPane, "wcmd://3/0", cancel);
             EXPECT_TRUE(cancel);
         },
         true},
        {"close request", [](RunningProgram& program) { program.Main()->Close(); }, false},
        {"exit command", [](RunningProgram& program) { program.App().CloseMainWindow(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunningProgram program;
        ASSERT_TRUE(program.Start());
        ASSERT_TRUE(program.WaitForHeadlines());
        ChannelList& list = program.Channels();
        ASSERT_FALSE(list.At(1)->items.empty());
        // The other windows go with the main window.
        ASSERT_NE(program.App().GetPopupFrame(), nullptr);
        ASSERT_TRUE(program.App().ShowTickerBar());
        EXPECT_TRUE(MainLoopEndsAfter([&] { c.close(program); }));
        EXPECT_EQ(program.Main(), nullptr);
        EXPECT_EQ(program.App().popupFrame, nullptr);
        EXPECT_EQ(program.App().tickerBar, nullptr);
        EXPECT_TRUE(RunEventsUntil([] { return wxTopLevelWindows.empty(); }));
        if (c.marksSeen) {
            for (const ChannelPtr& channel : list.channels) {
                EXPECT_TRUE(channel->newItems.empty());
                for (const NewsItem& item : channel->items) {
                    EXPECT_EQ(channel->seenItems[item.GetKey()], ITEM_SEEN);
                }
            }
        }
    }
}

// The tray icon and its blinking end with the program: no tick comes after shut-down, when
// the files of its pictures may be gone, and the tray holds no icon of it any more.
TEST(ProgramShutDown, StopsTheBlinkingAndTakesTheIconOutOfTheTray) {
    SystemTray tray;
    ASSERT_TRUE(tray.Started());
    const long pid = wxGetProcessId();
    RunningProgram program;
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(RunEventsUntil([&] { return !EmbeddedWindows(pid).empty(); }));
    BrolavekApp& app = program.App();
    program.Main()->Hide();
    program.Channels().freshNews = true;
    app.UpdateTrayIcon();
    ASSERT_TRUE(app.blinkTimer->IsRunning());

    program.Stop();
    EXPECT_EQ(app.blinkTimer, nullptr);
    EXPECT_TRUE(RunEventsUntil([&] { return EmbeddedWindows(pid).empty(); }));
}

}  // namespace
