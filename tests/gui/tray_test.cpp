#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <wx/timer.h>
#include <wx/uiaction.h>

#include "app/AppValues.h"
#include "tests/gui/support/AppUnderTest.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/SystemTray.h"
#include "ui/PopupFrame.h"
#include "ui/TickerBar.h"
#include "ui/TrayIcon.h"

namespace {

const std::string kConnected = "tolvin.ico";
const std::string kDisconnected = "tolvin_roz.ico";
const std::string kBlinking = "blinking";

class TrayTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tray.Started());
        shown.emplace();
        ASSERT_TRUE(shown->Found());
        ASSERT_TRUE(shown->WaitUntilInTray());
    }
    void TearDown() override { shown.reset(); }

    TrayIcon& Icon() { return *app->trayIcon; }
    std::string IconName() const {
        const std::string& path = app->trayIcon->currentIcon;
        return path.substr(path.rfind('/') + 1);
    }
    bool Blinking() const { return app->blinkTimer->IsRunning(); }
    ChannelList& List() { return app->channelList; }
    void HideMain() {
        // The program's start shows the main window once the window manager has answered;
        // hidden before that, it would still come up afterwards.
        ASSERT_TRUE(WaitUntilPlaced(app->mainFrame));
        app->mainFrame->Hide();
        ASSERT_TRUE(RunEventsUntil([&] { return !app->mainFrame->IsShownOnScreen(); }));
    }
    void ShowMain() { ASSERT_TRUE(ShowAndWait(app->mainFrame)); }
    // Waits for the next picture the tray icon gets and returns the file it came from. The
    // tray program that shows it may itself wait for the processor on a loaded machine: the
    // wait is the usual one, not a few blinks' time.
    std::string NextPicture() {
        const int before = shown->PicturesSet();
        if (!RunEventsUntil([&] { return shown->PicturesSet() > before; })) {
            return "(none)";
        }
        return IconName();
    }

    // Opens the tray menu with a real right click, notes its labels, and picks the item
    // at `index` with the keyboard (none when negative). True when the menu came and went.
    bool UseMenu(int index, std::vector<std::string>* labels = nullptr) {
        bool handled = false;
        wxTimer driver;
        driver.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            GtkWidget* menu = ShownMenu();
            if (menu == nullptr) {
                return;
            }
            driver.Stop();
            if (labels != nullptr) {
                GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
                for (GList* item = items; item != nullptr; item = item->next) {
                    labels->push_back(gtk_menu_item_get_label(GTK_MENU_ITEM(item->data)));
                }
                g_list_free(items);
            }
            wxUIActionSimulator keys;
            for (int i = 0; i <= index; ++i) {
                keys.Char(WXK_DOWN);
            }
            keys.Char(index < 0 ? WXK_ESCAPE : WXK_RETURN);
            handled = true;
        });
        driver.Start(20);
        if (!MoveMouseTo(shown->Centre())) {
            return false;
        }
        wxUIActionSimulator().MouseClick(wxMOUSE_BTN_RIGHT);
        return RunEventsUntil([&] { return handled && ShownMenu() == nullptr; }, 5000);
    }
    static GtkWidget* ShownMenu() {
        GtkWidget* found = nullptr;
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item != nullptr; item = item->next) {
            GtkWidget* child = gtk_bin_get_child(GTK_BIN(item->data));
            if (child != nullptr && GTK_IS_MENU(child) && gtk_widget_get_mapped(child)) {
                found = child;
            }
        }
        g_list_free(windows);
        return found;
    }
    static bool Loaded(const RecordingPane& pane, const std::string& page) {
        for (const std::string& url : pane.urls) {
            if (url.find(page) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    SystemTray tray;
    StartedApp app;
    std::optional<ShownTrayIcon> shown;
};

TEST_F(TrayTest, StartUpShowsTheConnectedIconInTheTray) {
    EXPECT_EQ(Icon().currentIcon, FilesDir + "tolvin.ico");
    EXPECT_EQ(shown->Tooltip(), "Brolavek");
    EXPECT_FALSE(Blinking());
    const std::string blink[] = {FilesDir + "ani_iko1.ico", FilesDir + "ani_iko2.ico",
                                 FilesDir + "ani_iko3.ico"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Icon().blinkIcons[i], blink[i]);
    }
    EXPECT_TRUE(BrolavekApp::TrayAvailable());
}

TEST_F(TrayTest, IconFollowsConnectionFreshNewsAndWhetherTheUserLooks) {
    enum Main { NONE, SHOWN, HIDDEN };
    struct Case {
        const char* what;
        bool connected, freshNews;
        Main main;
        int view, selected;
        bool versionShown;
        std::string expected;
    } cases[] = {
        {"connected", true, false, HIDDEN, VIEW_NEWS, 1, false, kConnected},
        {"disconnected", false, false, SHOWN, VIEW_NEWS, 1, false, kDisconnected},
        {"disconnected wins", false, true, HIDDEN, VIEW_NEWS, 5, false, kDisconnected},
        {"looking at news", true, true, SHOWN, VIEW_NEWS, 1, false, kConnected},
        {"looking at sport", true, true, SHOWN, VIEW_NEWS, 3, false, kConnected},
        {"user channel selected", true, true, SHOWN, VIEW_NEWS, 5, false, kBlinking},
        {"partner selected", true, true, SHOWN, VIEW_NEWS, 2, false, kBlinking},
        {"version page up", true, true, SHOWN, VIEW_NEWS, 1, true, kBlinking},
        {"settings open", true, true, SHOWN, VIEW_SETTINGS, 1, false, kBlinking},
        {"main window hidden", true, true, HIDDEN, VIEW_NEWS, 1, false, kBlinking},
        {"no main window", true, true, NONE, VIEW_NEWS, 1, false, kBlinking},
    };
    ASSERT_EQ(List().builtinMains, ",1,,3,");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.main == NONE) {
            DestroyAndWait(app->mainFrame);
            app->mainFrame = nullptr;
        } else {
            c.main == SHOWN ? ShowMain() : HideMain();
            app->mainFrame->viewMode = c.view;
        }
        List().connected = c.connected;
        List().freshNews = c.freshNews;
        List().selectedChannel = c.selected;
        List().versionShown = c.versionShown;
        const std::string before = IconName();
        const std::string tooltip = shown->Tooltip();
        shown->ResetCount();

        app->UpdateTrayIcon();
        app->UpdateTrayIcon();

        EXPECT_EQ(List().freshNews, c.freshNews);  // never changed here
        if (c.expected == kBlinking) {
            EXPECT_TRUE(Blinking());
            EXPECT_EQ(app->blinkTimer->GetInterval(), BLINK_INTERVAL_MS);
            EXPECT_FALSE(app->blinkTimer->IsOneShot());
            // Nothing changes until the first tick.
            EXPECT_EQ(shown->PicturesSet(), 0);
            EXPECT_EQ(IconName(), before);
            EXPECT_EQ(shown->Tooltip(), tooltip);
            EXPECT_EQ(NextPicture(), "ani_iko1.ico");
            EXPECT_EQ(shown->Tooltip(), "Brolavek - Nowa czołówka");
        } else {
            EXPECT_FALSE(Blinking());
            EXPECT_EQ(IconName(), c.expected);
            // Set once, and only when it changes.
            EXPECT_EQ(shown->PicturesSet(), before == c.expected ? 0 : 1);
            EXPECT_EQ(shown->Tooltip(),
                      c.expected == kConnected ? "Brolavek" : "Brolavek - Rozłączony");
        }
        EXPECT_EQ(app->mainFrame == nullptr, c.main == NONE);
        // Back to a still icon for the next case.
        List().freshNews = false;
        List().connected = !c.connected;
        app->UpdateTrayIcon();
        if (app->mainFrame == nullptr) {
            app->ShowMain();
        }
    }
}

TEST_F(TrayTest, BlinkIconsFollowEachOtherAndACallRestartsTheRow) {
    HideMain();
    List().freshNews = true;
    app->UpdateTrayIcon();
    std::vector<std::string> row;
    for (int i = 0; i < 5; ++i) {
        row.push_back(NextPicture());
    }
    EXPECT_EQ(row, (std::vector<std::string>{"ani_iko1.ico", "ani_iko2.ico", "ani_iko3.ico",
                                             "ani_iko1.ico", "ani_iko2.ico"}));
    // Still not looking: the row starts again.
    app->UpdateTrayIcon();
    EXPECT_EQ(NextPicture(), "ani_iko1.ico");
    EXPECT_EQ(NextPicture(), "ani_iko2.ico");
}

TEST_F(TrayTest, EndOfBlinkingSetsTheStillIconAgain) {
    for (const bool connected : {true, false}) {
        SCOPED_TRACE(connected ? "connected" : "disconnected");
        List().connected = true;
        List().freshNews = false;
        app->UpdateTrayIcon();
        HideMain();
        List().freshNews = true;
        app->UpdateTrayIcon();
        ASSERT_EQ(NextPicture(), "ani_iko1.ico");
        // The last still icon was the connected one; it is set again all the same.
        // A user action cleared the flag, or no feed answered.
        List().freshNews = !connected;
        List().connected = connected;
        shown->ResetCount();
        app->UpdateTrayIcon();
        EXPECT_FALSE(Blinking());
        EXPECT_EQ(shown->PicturesSet(), 1);
        EXPECT_EQ(IconName(), connected ? kConnected : kDisconnected);
        RunEventsFor(600);
        EXPECT_EQ(shown->PicturesSet(), 1);  // no tick came after
        ShowMain();
    }
}

TEST_F(TrayTest, ClickOnALeadingChannelBringsTheNewsUpAndStopsTheBlinking) {
    HideMain();
    List().selectedChannel = 1;
    List().freshNews = true;
    app->UpdateTrayIcon();
    ASSERT_EQ(NextPicture(), "ani_iko1.ico");
    app->mainFrame->top.urls.clear();
    app->mainFrame->bottom.urls.clear();

    ASSERT_TRUE(ClickAt(shown->Centre()));
    ASSERT_TRUE(RunEventsUntil([&] { return app->mainFrame->IsShownOnScreen(); }));
    EXPECT_TRUE(Loaded(app->mainFrame->top, "gora_plik.htm"));
    EXPECT_TRUE(Loaded(app->mainFrame->bottom, "dol_plik.htm"));
    EXPECT_FALSE(List().freshNews);
    EXPECT_FALSE(Blinking());
    EXPECT_EQ(IconName(), kConnected);
}

TEST_F(TrayTest, ClickOnAUserChannelBringsTheWindowUpAndKeepsBlinking) {
    HideMain();
    List().selectedChannel = 5;
    List().freshNews = true;
    app->UpdateTrayIcon();
    ASSERT_TRUE(ClickAt(shown->Centre()));
    ASSERT_TRUE(RunEventsUntil([&] { return app->mainFrame->IsShownOnScreen(); }));
    EXPECT_TRUE(List().freshNews);
    EXPECT_TRUE(Blinking());
}

TEST_F(TrayTest, MenuHasItsFourItemsInOrder) {
    std::vector<std::string> labels;
    ASSERT_TRUE(UseMenu(-1, &labels));
    EXPECT_EQ(labels, (std::vector<std::string>{"Pokaż pasek", "Główne okno",
                                                "Aktualizuj zawartość kanałów", "Zakończ"}));
    EXPECT_NE(app->mainFrame, nullptr);
}

TEST_F(TrayTest, MainWindowItemShowsTheNewsAndLeavesTheBlinking) {
    HideMain();
    List().selectedChannel = 1;
    List().freshNews = true;
    app->UpdateTrayIcon();
    app->mainFrame->top.urls.clear();
    app->mainFrame->bottom.urls.clear();
    ASSERT_TRUE(UseMenu(1));
    ASSERT_TRUE(RunEventsUntil([&] { return app->mainFrame->IsShownOnScreen(); }));
    EXPECT_TRUE(Loaded(app->mainFrame->top, "gora_plik.htm"));
    EXPECT_TRUE(Loaded(app->mainFrame->bottom, "dol_plik.htm"));
    EXPECT_TRUE(List().freshNews);
    EXPECT_TRUE(Blinking());
}

// A click brings the main window to the front; the menu's item shows it where it stands.
TEST_F(TrayTest, ClickRaisesTheMainWindowAndTheMenuItemDoesNot) {
    const struct {
        const char* action;
        bool raises;
    } cases[] = {{"menu", false}, {"click", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        ShowMain();
        // Another window over the main window. Undecorated: the toolkit keeps one record of
        // the frame around all windows of a kind, and on a loaded machine, once a decorated
        // window like the main window's stand-in had gone, it reckoned the main window's
        // place without its frame.
        auto* other = new TestFrame("inna", app->mainFrame->GetPosition(),
                                    app->mainFrame->GetSize(), wxBORDER_SIMPLE);
        ASSERT_TRUE(ShowAndWait(other));
        ASSERT_TRUE(RunEventsUntil([&] { return StacksAbove(other, app->mainFrame); }));
        app->mainFrame->top.urls.clear();
        if (c.raises) {
            ASSERT_TRUE(ClickAt(shown->Centre()));
        } else {
            ASSERT_TRUE(UseMenu(1));
        }
        ASSERT_TRUE(RunEventsUntil([&] { return Loaded(app->mainFrame->top, "gora_plik.htm"); }));
        if (c.raises) {
            EXPECT_TRUE(RunEventsUntil([&] { return StacksAbove(app->mainFrame, other); }));
        } else {
            // Whatever the command asked of the window manager has been done.
            ASSERT_TRUE(EverythingAskedIsDone());
            EXPECT_TRUE(StacksAbove(other, app->mainFrame));
        }
        EXPECT_TRUE(app->mainFrame->IsShownOnScreen());
        DestroyAndWait(other);
    }
}

// A damaged icon file never reaches the tray: the installed copy shows instead, and where
// that cannot be read either, the picture shown last stays while the tooltip tells on.
TEST_F(TrayTest, DamagedIconFilesNeverReachTheTray) {
    const auto picture = [&] {
        return CaptureScreen(wxRect(shown->Centre() - wxSize(5, 5), wxSize(10, 10)));
    };
    const wxImage connected = picture();
    WriteFileText(FilesDir + "tolvin_roz.ico", "zepsuta ikona");
    List().connected = false;
    shown->ResetCount();
    app->UpdateTrayIcon();
    EXPECT_EQ(shown->PicturesSet(), 1);
    EXPECT_EQ(shown->Tooltip(), "Brolavek - Rozłączony");
    wxImage disconnected;
    EXPECT_TRUE(RunEventsUntil([&] {
        disconnected = picture();
        return CountColours(disconnected) > 1 &&  // not blank
               !std::equal(connected.GetData(), connected.GetData() + 3 * 100,
                           disconnected.GetData());
    }));

    for (const char* name : {"ani_iko1.ico", "ani_iko2.ico", "ani_iko3.ico"}) {
        WriteFileText(FilesDir + name, "");
    }
    setenv("BROLAVEK_DATA_DIR", (app.home.Path() + "/bez-instalacji").c_str(), 1);
    HideMain();
    List().connected = true;
    List().freshNews = true;
    app->UpdateTrayIcon();
    ASSERT_TRUE(Blinking());
    EXPECT_TRUE(RunEventsUntil([&] { return shown->Tooltip() == "Brolavek - Nowa czołówka"; }));
    // A whole round of the three pictures.
    RunEventsFor(3 * BLINK_INTERVAL_MS);
    const wxImage blinking = picture();
    EXPECT_TRUE(
        std::equal(blinking.GetData(), blinking.GetData() + 3 * 100, disconnected.GetData()));
}

TEST_F(TrayTest, ClickWithoutAMainWindowMakesOneInItsNewsView) {
    DestroyAndWait(app->mainFrame);
    app->mainFrame = nullptr;
    ASSERT_TRUE(ClickAt(shown->Centre()));
    ASSERT_TRUE(RunEventsUntil(
        [&] { return app->mainFrame != nullptr && app->mainFrame->IsShownOnScreen(); }));
    EXPECT_EQ(app->GetMainViewMode(), VIEW_NEWS);
    EXPECT_TRUE(Loaded(app->mainFrame->top, "gora_plik.htm"));
    EXPECT_TRUE(Loaded(app->mainFrame->bottom, "dol_plik.htm"));
}

TEST_F(TrayTest, BarItemShowsTheTickerBarAndLeavesTheMainWindow) {
    const bool mainShown = app->mainFrame->IsShown();
    ASSERT_TRUE(UseMenu(0));
    ASSERT_NE(app->tickerBar, nullptr);
    EXPECT_TRUE(RunEventsUntil([&] { return app->tickerBar->IsShownOnScreen(); }));
    EXPECT_EQ(app->mainFrame->IsShown(), mainShown);
}

TEST_F(TrayTest, ClickHidesAShownTickerBarAndBringsTheMainWindowUp) {
    HideMain();
    app->GetTickerBar()->ShowBar(true);
    ASSERT_TRUE(RunEventsUntil([&] { return app->tickerBar->IsShownOnScreen(); }));
    ASSERT_TRUE(ClickAt(shown->Centre()));
    ASSERT_TRUE(RunEventsUntil([&] { return app->mainFrame->IsShownOnScreen(); }));
    EXPECT_TRUE(RunEventsUntil([&] { return !app->tickerBar->IsShown(); }));
}

TEST_F(TrayTest, RefreshItemRunsARefreshCycle) {
    const int before = app.portal.Hits("/pub/rss/alert.xml");
    ASSERT_TRUE(UseMenu(2));
    EXPECT_EQ(app.portal.Hits("/pub/rss/alert.xml"), before + 1);
    EXPECT_FALSE(List().refreshing);
}

TEST_F(TrayTest, QuitItemClosesEveryWindowAndLeavesNothingThatKeepsTheProgram) {
    app->ShowAlertNotice();
    ASSERT_NE(app->popupFrame, nullptr);
    wxWindow* main = app->mainFrame;
    ASSERT_TRUE(UseMenu(3));
    EXPECT_EQ(app->mainFrame, nullptr);
    EXPECT_EQ(app->popupFrame, nullptr);
    // Gone in the idle pass the command ran.
    EXPECT_FALSE(wxTopLevelWindows.Find(main));
    for (wxWindow* window : wxTopLevelWindows) {
        EXPECT_FALSE(static_cast<wxTopLevelWindow*>(window)->ShouldPreventAppExit())
            << window->GetName();
    }
}

TEST_F(TrayTest, QuitItemAsTheLastWindowGoesLeavesTheMenuHostToTheIcon) {
    // As in the program's own run: when the last window that keeps it goes, the toolkit
    // closes the others, the menu's own host too, while the menu's command still runs.
    wxTheApp->SetExitOnFrameDelete(true);
    ASSERT_TRUE(UseMenu(3));
    wxTheApp->SetExitOnFrameDelete(false);
    EXPECT_EQ(app->mainFrame, nullptr);
    // Shut-down deletes the icon and its host; no toolkit assertion on the way.
}

TEST(TrayWithoutTray, TellsThatNoTrayRunsAndGoesIntoATrayThatStartsLater) {
    StartedApp app;
    EXPECT_FALSE(BrolavekApp::TrayAvailable());
    ShownTrayIcon shown;
    ASSERT_TRUE(shown.Found());
    EXPECT_EQ(app->trayIcon->currentIcon, FilesDir + "tolvin.ico");
    SystemTray tray;
    ASSERT_TRUE(tray.Started());
    EXPECT_TRUE(BrolavekApp::TrayAvailable());
    EXPECT_TRUE(shown.WaitUntilInTray());
    EXPECT_EQ(shown.Tooltip(), "Brolavek");
}

}  // namespace
