#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <signal.h>

#include <filesystem>
#include <functional>
#include <vector>

#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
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
#include "ui/ProgramEnd.h"
#include "ui/ResizeGrip.h"
#include "ui/TrayIcon.h"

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
            return main->GetRect() == frame && ScreenFrameRect(main) == frame &&
                   main->cornerGrip->GetPosition() == wxPoint(size.x - 10, size.y - 10);
        });
        if (!ok) {
            const wxRect r = program.Main()->GetRect();
            const wxRect screen = ScreenFrameRect(program.Main());
            ADD_FAILURE() << "frame at " << r.x << "," << r.y << " " << r.width << "x" << r.height
                          << ", on the screen " << screen.x << "," << screen.y << " "
                          << screen.width << "x" << screen.height;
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
    // The next start opens it where this one stands (stored, or the same default).
    EXPECT_EQ(ReadNumber(std::string(Key::MainWindow) + Key::PosX, 10), 10);
    EXPECT_EQ(ReadNumber(std::string(Key::MainWindow) + Key::PosY, 100), 100);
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

// A data folder named in Polish, with blanks and the marks that end or change a URL: the
// pages still find their style sheet, so the rule under the lead headline and the tabs
// show in the style's colours.
TEST_F(MainWindowTest, PagesKeepTheirStyleInAFolderWithPolishLettersAndMarks) {
    const std::string data = program.home.Path() + "/Zażółć gęślą #1 ?'%41&amp;";
    setenv("XDG_DATA_HOME", data.c_str(), 1);  // the test home puts it back at the end
    ASSERT_TRUE(program.Start());
    ASSERT_EQ(program.PagePath(""), data + "/Brolavek/pliki/");
    EXPECT_TRUE(program.WaitForHeadlines());
    EXPECT_TRUE(RunEventsUntil([&] { return TabsOnScreen(program.Main()).size() >= 2; }));
    EXPECT_FALSE(SaveScreenshot(program.Main(), "mainwindow-polish-folder").empty());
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
    // The one-pixel shrink while the window was made is never stored, once every size the
    // window manager gave the window has reached it.
    ASSERT_TRUE(EverythingAskedIsDone());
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

// A cleaning tool takes the data folder away while the program runs: the next refresh makes
// it again and the pane shows the news, never the browser's own error page.
TEST_F(MainWindowTest, ADataFolderDeletedWhileTheProgramRunsIsMadeAgainByTheNextRefresh) {
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.WaitForHeadlines());
    std::filesystem::remove_all(program.home.DefaultCacheRoot());
    program.Channels().RefreshAll();
    EXPECT_TRUE(program.WaitForHeadlines());
}

// Where no page can be written, each pane says so in Polish, from a page made in memory;
// once the folder can be made the next refresh shows the news.
TEST_F(MainWindowTest, PanesThatCannotBeGivenAPageSayWhyInPolish) {
    const std::string cacheRoot = program.home.DefaultCacheRoot();
    const std::string inTheWay = cacheRoot.substr(0, cacheRoot.size() - 1);
    WriteFileText(inTheWay, "nie folder");
    ASSERT_TRUE(program.Start());
    MainFrame* main = program.Main();
    for (BrowserPane* pane : {main->topPane, main->bottomPane}) {
        EXPECT_TRUE(RunEventsUntil([&] {
            return pane->CurrentUrl().StartsWith("data:text/html") && !pane->IsLoading() &&
                   pane->CurrentTitle() == wxString::FromUTF8("Brolavek – brak zapisu");
        })) << pane->CurrentUrl()
            << " " << pane->CurrentTitle();
    }
    // Its words are drawn: more than the page's background.
    EXPECT_TRUE(RunEventsUntil([&] { return CountColours(CaptureWindow(main->topPanel)) > 2; }));
    EXPECT_FALSE(SaveScreenshot(main, "mainwindow-no-pages").empty());

    std::filesystem::remove(inTheWay);
    program.Channels().RefreshAll();
    EXPECT_TRUE(RunEventsUntil([&] {
        return main->topPane->CurrentUrl() == "file://" + program.PagePath("gora_plik.htm") &&
               TopPaneShowsHeadlines(main);
    }));
}

// Whatever numbers the file holds for its place and size, the window opens on the screen,
// at most as large as the screen and at least its minimum.
TEST(MainWindowGeometry, StoredNumbersBeyondTheScreenAreBroughtOntoIt) {
    const long huge = 2147483647L;
    const struct {
        long x, y, width, height;
        wxRect opens;
    } rows[] = {
        {huge, huge, huge, huge, wxRect(0, 0, 1024, 768)},
        {-huge - 1, 5000, 100, 100, wxRect(0, 340, 310, 428)},
        {900, 600, 400, 500, wxRect(624, 268, 400, 500)},
        {30, 40, 400, 500, wxRect(30, 40, 400, 500)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.x);
        RunningProgram program;
        program.Configure(std::string(Key::MainWindow) + Key::PosX, row.x);
        program.Configure(std::string(Key::MainWindow) + Key::PosY, row.y);
        program.Configure(std::string(Key::MainWindow) + Key::SizeX, row.width);
        program.Configure(std::string(Key::MainWindow) + Key::SizeY, row.height);
        ASSERT_TRUE(program.Start());
        EXPECT_TRUE(RunEventsUntil([&] {
            return program.Main()->GetScreenRect() == row.opens &&
                   program.Main()->GetRect() == row.opens;
        })) << program.Main()->GetScreenRect().x
            << "," << program.Main()->GetScreenRect().y;
    }
}

// A link of the top pane, offered as the pane offers it; true when it was cancelled.
bool FollowTopPaneLink(RunningProgram& program, const char* url) {
    bool cancel = false;
    MainFrame* main = program.Main();
    main->OnBeforeNavigate(*main->topPane, url, cancel);
    return cancel;
}

// The tray menu's "Zakończ", as the menu sends it.
void ChooseTrayExit(RunningProgram& program) {
    wxCommandEvent quit(wxEVT_MENU, ID_TRAY_QUIT);
    program.App().trayIcon->ProcessEvent(quit);
}

// Every way of closing the main window ends the program: its own link, a close request
// (as the window system sends it), the exit command, the tray's "Zakończ" and the end
// signal; while idle, and while the refresh cycle waits in a download that a server drips,
// which is then cut, and nothing more is fetched.
TEST(MainWindowClosing, EveryPathEndsTheProgram) {
    struct Case {
        const char* name;
        std::function<void(RunningProgram&)> close;
        bool marksSeen;
    } cases[] = {
        {"link wcmd://3/0",
         [](RunningProgram& program) { EXPECT_TRUE(FollowTopPaneLink(program, "wcmd://3/0")); },
         true},
        {"close request", [](RunningProgram& program) { program.Main()->Close(); }, false},
        {"exit command", [](RunningProgram& program) { program.App().CloseMainWindow(); }, false},
        {"tray exit command", ChooseTrayExit, false},
        {"terminate signal",
         [](RunningProgram&) {
             WatchForEndRequests();
             raise(SIGTERM);
         },
         false},
    };
    for (const Case& c : cases) {
        for (const bool dripping : {false, true}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(dripping ? "while a download drips" : "while idle");
            RunningProgram program;
            ASSERT_TRUE(program.Start());
            ASSERT_TRUE(program.WaitForHeadlines());
            ChannelList& list = program.Channels();
            ASSERT_FALSE(list.At(1)->items.empty());
            // The other windows go with the main window.
            ASSERT_NE(program.App().GetPopupFrame(), nullptr);
            ASSERT_TRUE(program.App().ShowTickerBar());

            const int fetched = program.portal.Hits("/pub/rss/topnews.xml");
            const int alerts = program.portal.Hits("/pub/rss/alert.xml");
            int result = 0;
            wxTimer closeWhenWaiting;
            closeWhenWaiting.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
                if (program.portal.Hits("/pub/rss/alert.xml") > alerts) {
                    closeWhenWaiting.Stop();
                    c.close(program);
                }
            });
            if (dripping) {
                // The test runs the cycle itself, in the program's main loop. A byte every
                // two seconds would hold it in its first download for a whole minute.
                program.App().refreshTimer->Stop();
                program.portal.Drip("/pub/rss/alert.xml", 2000);
            }
            EXPECT_TRUE(MainLoopEndsAfter([&] {
                if (dripping) {
                    closeWhenWaiting.Start(20);
                    result = list.RefreshAll();
                } else {
                    c.close(program);
                }
            }));
            wxTheApp->SetSignalHandler(SIGTERM, SIG_DFL);
            EXPECT_EQ(program.Main(), nullptr);
            EXPECT_EQ(program.App().popupFrame, nullptr);
            EXPECT_EQ(program.App().tickerBar, nullptr);
            EXPECT_TRUE(RunEventsUntil([] { return wxTopLevelWindows.empty(); }));
            if (dripping) {
                EXPECT_EQ(result, REFRESH_FAILED);
                EXPECT_EQ(program.portal.Hits("/pub/rss/topnews.xml"), fetched);
            }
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
}

// Whether a dialog is on the screen: one of the toolkit's or the desktop's own message box.
bool DialogShown() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (dynamic_cast<wxDialog*>(window) != nullptr && window->IsShownOnScreen()) {
            return true;
        }
    }
    bool shown = false;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        shown =
            shown || (GTK_IS_DIALOG(item->data) && gtk_widget_get_mapped(GTK_WIDGET(item->data)));
    }
    g_list_free(windows);
    return shown;
}

// Answers every open dialog with Cancel: for a test whose program failed to.
void CancelOpenDialogs() {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog != nullptr && dialog->IsModal()) {
            dialog->EndModal(wxID_CANCEL);
        }
    }
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        if (GTK_IS_DIALOG(item->data)) {
            gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_CANCEL);
        }
    }
    g_list_free(windows);
}

// A dialog that is open when the program is asked to end is dismissed, and the program
// ends: the prompt of the add-source link and a message box.
TEST(MainWindowClosing, EndingDismissesAnOpenDialog) {
    struct Ask {
        const char* name;
        std::function<void(RunningProgram&)> ask;
    } asks[] = {
        {"tray exit command", ChooseTrayExit},
        {"terminate signal", [](RunningProgram&) { raise(SIGTERM); }},
    };
    struct Dialog {
        const char* name;
        std::function<void(RunningProgram&)> open;
    } dialogs[] = {
        {"add-source prompt",
         [](RunningProgram& program) { FollowTopPaneLink(program, "wcmd://5/0"); }},
        {"message box", [](RunningProgram&) { wxMessageBox("Komunikat", "Brolavek"); }},
    };
    for (const Ask& a : asks) {
        for (const Dialog& d : dialogs) {
            SCOPED_TRACE(a.name);
            SCOPED_TRACE(d.name);
            RunningProgram program;
            ASSERT_TRUE(program.Start());
            WatchForEndRequests();
            bool opened = false;
            wxTimer askWhenOpen;
            askWhenOpen.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
                if (DialogShown()) {
                    askWhenOpen.Stop();
                    opened = true;
                    a.ask(program);
                }
            });
            // Should the dialog stay, the loop could not end.
            wxTimer rescue;
            rescue.Bind(wxEVT_TIMER, [](wxTimerEvent&) { CancelOpenDialogs(); });
            rescue.StartOnce(15000);
            EXPECT_TRUE(MainLoopEndsAfter([&] {
                askWhenOpen.Start(20);
                d.open(program);
            }));
            EXPECT_TRUE(rescue.IsRunning()) << "the dialog stayed";
            rescue.Stop();
            wxTheApp->SetSignalHandler(SIGTERM, SIG_DFL);
            EXPECT_TRUE(opened);
            EXPECT_EQ(program.Main(), nullptr);
            EXPECT_TRUE(RunEventsUntil([] { return wxTopLevelWindows.empty(); }));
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
