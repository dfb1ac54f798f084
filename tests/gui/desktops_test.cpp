// The program on the desktops users run, each test under the window manager that CMake
// names for the run (openbox, mutter as in GNOME, xfwm4 as in Xfce, kwin_x11 as in KDE):
// with no tray (GNOME's default) or one, on several workspaces, and what each window
// manager makes of a notice that takes no focus. What the window manager did is read back
// from the X server.

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <wx/bmpbuttn.h>

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/OtherApplication.h"
#include "tests/gui/support/Pager.h"
#include "tests/gui/support/ProgramWindows.h"
#include "tests/gui/support/RunningProgram.h"
#include "tests/gui/support/SystemTray.h"
#include "tests/gui/support/WindowManager.h"
#include "ui/BrowserPane.h"
#include "ui/MainTitleBar.h"
#include "ui/PopupFrame.h"
#include "ui/TickerBar.h"
#include "ui/TrayIcon.h"

wxApp* CreateGuiTestApp() {
    return new ProgramUnderTest;
}

namespace {

// The test display's screen.
constexpr int kScreenHeight = 768;

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The window's state as the window manager keeps it (WM_STATE): NormalState, IconicState,
// or WithdrawnState when the window manager has let it go.
long WindowManagerState(wxWindow* top) {
    const std::vector<long> state =
        WindowProperty32(XWindowOf(top), "WM_STATE", XInternAtom(XDisplay(), "WM_STATE", False));
    return state.empty() ? WithdrawnState : state[0];
}

// Whether the window manager lists the window among those it manages, as task bars, pagers
// and GNOME's overview read them.
bool Listed(wxWindow* top) {
    const std::vector<long> clients =
        WindowProperty32(DefaultRootWindow(XDisplay()), "_NET_CLIENT_LIST", XA_WINDOW);
    return std::find(clients.begin(), clients.end(), static_cast<long>(XWindowOf(top))) !=
           clients.end();
}

// Whether the user sees the window: the window manager shows it, in its frame.
bool Seen(wxWindow* top) {
    return Listed(top) && WindowManagerState(top) == NormalState && PlacedOnScreen(top);
}

// Has the window manager minimise the window, as the user can; true once it has and the
// program has learnt so (as it has by the time the user can ask for the window again),
// false when it does not.
bool MinimisedByWindowManager(wxTopLevelWindow* top) {
    MinimiseThroughWindowManager(XWindowOf(top));
    return RunEventsUntil(
        [&] { return WindowManagerState(top) == IconicState && top->IsIconized(); });
}

// Asks the window manager to minimise a window it is expected to refuse; true once it has
// handled the request and the window is still seen as it was.
bool RefusedToMinimise(wxTopLevelWindow* top) {
    MinimiseThroughWindowManager(XWindowOf(top));
    return EverythingAskedIsDone() && Seen(top) && !top->IsIconized();
}

// Whether the window manager of the run minimises, when asked as its window menu or a
// shortcut asks, a window that is no ordinary application window: a floating ticker bar (a
// utility window), or the main window while a tray holds the icon (it leaves task bars).
// GNOME's hides no window without a task-bar entry to bring it back from, and KDE's none
// that leaves the task bar.
struct MinimisingRules {
    bool floatingBar;
    bool mainWindowOutOfTheTaskBar;
};
MinimisingRules RulesOfThisWindowManager() {
    const std::map<std::string, MinimisingRules> rules = {
        {"openbox", {true, true}},
        {"xfwm4", {true, true}},
        {"kwin_x11", {true, false}},
        {"mutter", {false, false}},
    };
    const auto found = rules.find(WindowManager::Requested());
    EXPECT_NE(found, rules.end()) << "no rules known for " << WindowManager::Requested();
    return found != rules.end() ? found->second : MinimisingRules{true, true};
}

// Whether task bars list the window: an ordinary window that does not ask to be left out.
bool InTaskBar(wxWindow* top) {
    const std::vector<std::string> type = WindowAtomNames(top, "_NET_WM_WINDOW_TYPE");
    return (type.empty() || type[0] == "_NET_WM_WINDOW_TYPE_NORMAL") &&
           !Has(WindowAtomNames(top, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR");
}

// Whether the window manager keeps the window on every workspace: its workspace is the
// one that stands for all of them.
bool OnEveryWorkspace(wxWindow* top) {
    const std::vector<long> workspace = WindowCardinals(top, "_NET_WM_DESKTOP");
    return workspace.size() == 1 && (workspace[0] & 0xFFFFFFFF) == 0xFFFFFFFF;
}

// A button pressed as its click would press it. For the bar's buttons: how large a window
// manager lets the floating bar be, and so whether its buttons can be clicked at all, is
// not what these tests look at.
void Press(wxWindow* button) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->HandleWindowEvent(click);
}

// The work area that the window manager publishes for a workspace: x, y, width, height.
std::vector<long> WorkArea(int workspace) {
    const std::vector<long> areas =
        WindowProperty32(DefaultRootWindow(XDisplay()), "_NET_WORKAREA", XA_CARDINAL);
    if (areas.size() < static_cast<size_t>(4 * (workspace + 1))) {
        return {};
    }
    return std::vector<long>(areas.begin() + 4 * workspace, areas.begin() + 4 * (workspace + 1));
}

class Desktop : public testing::Test {
  protected:
    void SetUp() override {
        program.PlaceMainWindow(wxRect(30, 60, 400, 500));
        ASSERT_TRUE(program.Start());
        main = program.Main();
        ASSERT_TRUE(WaitUntilPlaced(main));
    }

    // The title bar's button, clicked as a user clicks it; clicks at one spot in quick
    // succession would make a double click.
    bool Click(wxWindow* button) {
        RunEventsFor(600);
        return ClickAt(CentreOf(button));
    }
    // "pokaż pasek": the bar comes, the main window goes.
    TickerBar* ShowBarFromTitleBar() {
        if (!Click(main->titleBar->showBarButton) ||
            !RunEventsUntil([&] { return program.App().tickerBar != nullptr; })) {
            return nullptr;
        }
        TickerBar* bar = program.App().tickerBar;
        const bool handedOver = RunEventsUntil(
            [&] { return Seen(bar) && ChildrenInPlace(bar) && !main->IsShown() && !Listed(main); });
        if (!handedOver) {
            ADD_FAILURE() << "bar listed " << Listed(bar) << ", state " << WindowManagerState(bar)
                          << ", placed " << PlacedOnScreen(bar) << ", children in place "
                          << ChildrenInPlace(bar) << "; main window shown " << main->IsShown()
                          << ", listed " << Listed(main);
        }
        return handedOver ? bar : nullptr;
    }

    RunningProgram program;
    MainFrame* main = nullptr;
};

TEST_F(Desktop, WithoutATrayTheCloseButtonMinimisesTheMainWindow) {
    ASSERT_FALSE(BrolavekApp::TrayAvailable());
    ASSERT_TRUE(Click(main->titleBar->closeButton));
    // Minimised, the window stays with the window manager, to be brought back from the task
    // bar (or GNOME's overview).
    EXPECT_TRUE(RunEventsUntil([&] { return WindowManagerState(main) == IconicState; }))
        << "window manager state " << WindowManagerState(main);
    EXPECT_TRUE(Listed(main));
    EXPECT_TRUE(Has(WindowAtomNames(main, "_NET_WM_ALLOWED_ACTIONS"), "_NET_WM_ACTION_MINIMIZE"));
    ASSERT_TRUE(ActivateFromTaskBar(XWindowOf(main)));
    EXPECT_TRUE(RunEventsUntil([&] { return Seen(main); }));
}

// With a tray the icon brings the main window back; without one, the main window comes
// back by itself once the bar that took its place is gone, however it went.
TEST_F(Desktop, TheTickerBarGoneBringsTheMainWindowBackUnlessATrayHoldsTheIcon) {
    const struct {
        const char* what;
        bool tray;
        bool closedByWindowManager;
    } cases[] = {
        {"no tray, the bar's close button", false, false},
        {"no tray, the bar closed through the window manager", false, true},
        {"a tray, the bar's close button", true, false},
        {"a tray, the bar closed through the window manager", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<SystemTray> tray;
        if (c.tray) {
            tray.emplace();
            ASSERT_TRUE(tray->Started());
        }
        TickerBar* bar = ShowBarFromTitleBar();
        ASSERT_NE(bar, nullptr) << "no bar in place of the main window";
        if (c.closedByWindowManager) {
            AskToClose(XWindowOf(bar));
            ASSERT_TRUE(RunEventsUntil([&] { return program.App().tickerBar == nullptr; }));
        } else {
            Press(bar->FindWindow(ID_BAR_CLOSE));
            ASSERT_TRUE(RunEventsUntil([&] { return !bar->IsShown(); }));
        }
        if (c.tray) {
            // Whatever the program asked of the window manager has been done.
            ASSERT_TRUE(EverythingAskedIsDone());
            EXPECT_FALSE(main->IsShown());
            EXPECT_FALSE(Listed(main));
            main->ShowWindow();
        }
        EXPECT_TRUE(RunEventsUntil([&] { return Seen(main) && ChildrenInPlace(main); }));
    }
}

// A tray may start after the program (a panel that comes up after the session's programs)
// and stop while it runs (a panel that restarts): the icon goes into a tray that starts,
// and the tray stands for the main window. When it stops, a main window hidden into it
// comes back, and until a tray holds the icon again the main window is listed in task
// bars and its close button minimises it there.
TEST_F(Desktop, TheMainWindowFollowsATrayThatStartsAndStopsWhileTheProgramRuns) {
    ASSERT_FALSE(BrolavekApp::TrayAvailable());
    EXPECT_TRUE(InTaskBar(main));
    const struct {
        const char* what;
        bool hiddenIntoTheTray;
    } cases[] = {
        {"the tray stops while the main window is hidden into it", true},
        {"the tray stops while the main window is shown", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<SystemTray> tray;
        tray.emplace();
        ASSERT_TRUE(tray->Started());
        {
            ShownTrayIcon icon;
            ASSERT_TRUE(icon.Found());
            EXPECT_TRUE(icon.WaitUntilInTray());
        }
        EXPECT_TRUE(RunEventsUntil([&] { return !InTaskBar(main); }));
        if (c.hiddenIntoTheTray) {
            ASSERT_TRUE(Click(main->titleBar->closeButton));
            // Hidden, not minimised: the window manager lets it go.
            ASSERT_TRUE(RunEventsUntil([&] { return !Listed(main); }));
        }
        tray.reset();
        EXPECT_TRUE(RunEventsUntil([&] { return Seen(main) && InTaskBar(main); }));
        ASSERT_TRUE(Click(main->titleBar->closeButton));
        EXPECT_TRUE(RunEventsUntil([&] { return WindowManagerState(main) == IconicState; }))
            << "window manager state " << WindowManagerState(main);
        EXPECT_TRUE(Listed(main));
        EXPECT_TRUE(InTaskBar(main));
        ASSERT_TRUE(ActivateFromTaskBar(XWindowOf(main)));
        ASSERT_TRUE(RunEventsUntil([&] { return Seen(main); }));
    }
}

// A floating bar has no task-bar entry to come back from once the window manager has
// minimised it (its window menu, a shortcut): the program takes the bar as hidden, and
// with no tray the main window comes back in its place. Asked for again, the bar shows.
TEST_F(Desktop, WithoutATrayABarMinimisedThroughTheWindowManagerGivesWayToTheMainWindow) {
    ASSERT_FALSE(BrolavekApp::TrayAvailable());
    TickerBar* bar = ShowBarFromTitleBar();
    ASSERT_NE(bar, nullptr) << "no bar in place of the main window";
    if (!RulesOfThisWindowManager().floatingBar) {
        // The bar stays where it is and the main window stays away.
        EXPECT_TRUE(RefusedToMinimise(bar));
        EXPECT_TRUE(bar->IsShown());
        EXPECT_FALSE(main->IsShown());
        return;
    }
    MinimiseThroughWindowManager(XWindowOf(bar));
    ASSERT_TRUE(RunEventsUntil([&] { return !Seen(bar); }));
    EXPECT_TRUE(RunEventsUntil([&] { return Seen(main) && ChildrenInPlace(main); }))
        << "bar listed " << Listed(bar) << ", state " << WindowManagerState(bar);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_NE(ShowBarFromTitleBar(), nullptr) << "the bar does not come again";
}

// The tray's commands that show the main window bring it back when the window manager had
// minimised it: "Główne okno" in its menu, and a click on its icon.
TEST_F(Desktop, TheTraysCommandsBringBackAMainWindowTheWindowManagerMinimised) {
    SystemTray tray;
    ASSERT_TRUE(tray.Started());
    ShownTrayIcon icon;
    ASSERT_TRUE(icon.Found());
    ASSERT_TRUE(icon.WaitUntilInTray());
    // The tray stands for the main window now.
    ASSERT_TRUE(RunEventsUntil([&] { return !InTaskBar(main); }));
    const bool minimises = RulesOfThisWindowManager().mainWindowOutOfTheTaskBar;
    for (const bool menu : {true, false}) {
        SCOPED_TRACE(menu ? "the menu's \"Główne okno\"" : "a click on the icon");
        // Where the window manager refuses, the commands find the main window still shown
        // and leave it so.
        if (minimises) {
            ASSERT_TRUE(MinimisedByWindowManager(main));
        } else {
            ASSERT_TRUE(RefusedToMinimise(main));
        }
        if (menu) {
            wxCommandEvent item(wxEVT_MENU, ID_TRAY_SHOW_MAIN);
            program.App().trayIcon->ProcessEvent(item);
        } else {
            ASSERT_TRUE(ClickAt(icon.Centre()));
        }
        EXPECT_TRUE(RunEventsUntil([&] { return Seen(main) && ChildrenInPlace(main); }))
            << "window manager state " << WindowManagerState(main);
    }
}

// The ticker bar's main-window button brings the main window back when the window manager
// had minimised it, and the bar goes.
TEST_F(Desktop, TheBarsMainWindowButtonBringsBackAMainWindowTheWindowManagerMinimised) {
    TickerBar* bar = program.App().GetTickerBar();
    bar->ShowBar(true);
    ASSERT_TRUE(RunEventsUntil([&] { return Seen(bar) && ChildrenInPlace(bar); }));
    ASSERT_TRUE(MinimisedByWindowManager(main));
    ASSERT_TRUE(Click(bar->FindWindow(ID_BAR_SHOW_MAIN)));
    EXPECT_TRUE(RunEventsUntil([&] { return Seen(main) && ChildrenInPlace(main); }))
        << "window manager state " << WindowManagerState(main);
    EXPECT_TRUE(RunEventsUntil([&] { return !Listed(bar); }));
}

// Like a panel, the bar is on every workspace: docked it keeps its strip free on each, and
// floating it stays at hand above the windows of whichever workspace the user is on. So it
// is whenever it is shown: hidden and shown again, or moved while shown, as the settings'
// Save moves it.
TEST_F(Desktop, TheTickerBarIsOnEveryWorkspace) {
    ASSERT_TRUE(UseWorkspaces(2));
    const struct {
        const char* what;
        int shownAt;
        int edge;
        bool hiddenAndShownAgain;
    } cases[] = {
        {"docked at the top", EDGE_TOP, EDGE_TOP, true},
        {"floating", EDGE_FLOATING, EDGE_FLOATING, false},
        {"docked at the bottom while shown floating", EDGE_FLOATING, EDGE_BOTTOM, false},
        {"floating while shown docked", EDGE_TOP, EDGE_FLOATING, false},
    };
    const std::string edgeKey = std::string(Key::TickerBarWindow) + Key::Edge;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteNumber(edgeKey, c.shownAt);
        TickerBar* bar = program.App().GetTickerBar();
        bar->ShowBar(true);
        ASSERT_TRUE(RunEventsUntil([&] { return Seen(bar); }));
        if (c.hiddenAndShownAgain) {
            bar->ShowBar(false);
            ASSERT_TRUE(RunEventsUntil([&] { return !Listed(bar); }));
            bar->ShowBar(true);
            ASSERT_TRUE(RunEventsUntil([&] { return Seen(bar); }));
        }
        if (c.edge != c.shownAt) {
            WriteNumber(edgeKey, c.edge);
            if (c.edge == EDGE_FLOATING) {
                bar->Dock(EDGE_FLOATING);
            }
            bar->ApplySettings();
            ASSERT_TRUE(RunEventsUntil([&] { return Seen(bar); }));
        }
        EXPECT_TRUE(RunEventsUntil([&] { return OnEveryWorkspace(bar); }));
        ASSERT_TRUE(SwitchToWorkspace(1));
        EXPECT_TRUE(RunEventsUntil([&] { return Seen(bar); })) << "not on the second workspace";
        if (c.edge == EDGE_FLOATING) {
            EXPECT_TRUE(Has(WindowAtomNames(bar, "_NET_WM_STATE"), "_NET_WM_STATE_ABOVE"));
        } else {
            // The same strip as on the first workspace, where the bar docked.
            EXPECT_TRUE(RunEventsUntil([&] {
                const std::vector<long> area = WorkArea(1);
                return area.size() == 4 && area[3] < kScreenHeight && area == WorkArea(0);
            })) << "the second workspace keeps no strip free";
        }
        ASSERT_TRUE(SwitchToWorkspace(0));
        // The next case starts from a new bar, with nothing left of this one's placement.
        program.App().CloseTickerBar();
        ASSERT_TRUE(RunEventsUntil([&] { return program.App().tickerBar == nullptr; }));
    }
}

// The notice comes while the user works in another program: it takes no focus and asks
// for none, the first time and when a later alert shows it again. A window manager must
// not mark it as a window that wants the user's attention (a blinking task-bar entry).
TEST_F(Desktop, TheNoticeNeitherTakesTheFocusNorAsksForAttention) {
    OtherApplication work("praca");
    ASSERT_TRUE(work.Shown());
    ASSERT_TRUE(ActivateFromTaskBar(work.Id()));
    ASSERT_TRUE(RunEventsUntil([&] { return work.HasFocus(); }));
    for (const char* showing : {"first alert", "next alert, the notice still shown"}) {
        SCOPED_TRACE(showing);
        program.App().ShowAlertNotice();
        PopupFrame* notice = program.App().popupFrame;
        ASSERT_TRUE(RunEventsUntil([&] { return notice->fullyShown && Seen(notice); }));
        EXPECT_TRUE(RunEventsUntil(
            [&] { return StackingPosition(XWindowOf(notice)) > StackingPosition(work.Id()); }));
        // Whatever the window manager makes of the notice, it has made.
        ASSERT_TRUE(WindowManagerCaughtUp());
        EXPECT_FALSE(
            Has(WindowAtomNames(notice, "_NET_WM_STATE"), "_NET_WM_STATE_DEMANDS_ATTENTION"));
        EXPECT_TRUE(work.HasFocus());
    }
}

// Once the user has followed the notice's link, the notice no longer stays above other
// windows: the browser that opens may cover it. The next alert puts it above them again.
TEST_F(Desktop, TheNoticeStaysAboveOtherWindowsUntilItsLinkIsFollowed) {
    program.App().ShowAlertNotice();
    PopupFrame* notice = program.App().popupFrame;
    ASSERT_TRUE(RunEventsUntil([&] { return notice->fullyShown && Seen(notice); }));
    const struct {
        const char* what;
        bool linkFollowed;
    } cases[] = {{"its link followed", true}, {"shown again by the next alert", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.linkFollowed) {
            bool cancel = false;
            static_cast<BrowserPaneOwner*>(notice)->OnBeforeNavigate(
                *notice->pane, "http://example.org/pilne/0", cancel);
            ASSERT_TRUE(cancel);
        } else {
            program.App().ShowAlertNotice();
            ASSERT_TRUE(RunEventsUntil([&] { return notice->fullyShown && Seen(notice); }));
        }
        OtherApplication other("przeglądarka");
        ASSERT_TRUE(other.Shown());
        ASSERT_TRUE(ActivateFromTaskBar(other.Id()));
        EXPECT_TRUE(RunEventsUntil([&] {
            const bool noticeAbove =
                StackingPosition(XWindowOf(notice)) > StackingPosition(other.Id());
            return noticeAbove != c.linkFollowed;
        }));
    }
}

// Whether the window manager's state of the window and the toolkit's agree: the program
// has taken in whether the window manager minimised it.
bool ProgramKnowsWhetherMinimised(wxTopLevelWindow* top) {
    return top->IsIconized() == (WindowManagerState(top) == IconicState);
}

// Whether the window is on the workspace with this index.
bool OnWorkspace(wxWindow* top, long workspace) {
    const std::vector<long> on = WindowCardinals(top, "_NET_WM_DESKTOP");
    return on.size() == 1 && on[0] == workspace;
}

// Whether the window manager counts the window as the active one, the one the user works in.
bool Active(wxWindow* top) {
    const std::vector<long> active =
        WindowProperty32(DefaultRootWindow(XDisplay()), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return !active.empty() && static_cast<unsigned long>(active[0]) == XWindowOf(top);
}

// A place as the messages of failed checks show it.
std::string At(const wxPoint& place) {
    return std::to_string(place.x) + "," + std::to_string(place.y);
}

// Where the configuration has the main window.
wxPoint StoredMainPlace() {
    const std::string name = Key::MainWindow;
    return wxPoint(ReadNumber(name + Key::PosX, -1), ReadNumber(name + Key::PosY, -1));
}

// The tray's "Główne okno", as the tray's menu hands its command to the icon.
void ChooseMainWindowItem(BrolavekApp& app) {
    wxCommandEvent item(wxEVT_MENU, ID_TRAY_SHOW_MAIN);
    app.trayIcon->ProcessEvent(item);
}

// A click on the program's icon in the tray.
bool ClickTrayIcon() {
    ShownTrayIcon icon;
    return icon.Found() && ClickAt(icon.Centre());
}

// The tray's window, among those the window manager manages.
Window TrayWindow() {
    Display* display = XDisplay();
    for (const long client :
         WindowProperty32(DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW)) {
        XClassHint hint{};
        if (XGetClassHint(display, static_cast<Window>(client), &hint) == 0) {
            continue;
        }
        const bool tray =
            hint.res_class != nullptr && std::string(hint.res_class) == "wmsystemtray";
        XFree(hint.res_name);
        XFree(hint.res_class);
        if (tray) {
            return static_cast<Window>(client);
        }
    }
    return 0;
}

// A tray that runs, with the program's icon in it.
void StartTray(std::optional<SystemTray>& tray) {
    tray.emplace();
    ASSERT_TRUE(tray->Started());
    ShownTrayIcon icon;
    ASSERT_TRUE(icon.Found());
    ASSERT_TRUE(icon.WaitUntilInTray());
    ASSERT_TRUE(RunEventsUntil([] { return BrolavekApp::TrayAvailable(); }));
}

// Show-desktop (a task bar's button, `wmctrl -k on`) puts every window out of the way and
// brings each back when it ends. Some window managers minimise the floating bar for it
// (mutter), others leave it; minimised so, the bar is not one the user minimised: it comes
// back with the desktop's windows, and the main window it stands in for stays hidden.
TEST_F(Desktop, AfterShowDesktopTheBarComesBackAndNothingElsePopsUp) {
    for (const bool withTray : {false, true}) {
        SCOPED_TRACE(withTray ? "a tray" : "no tray");
        std::optional<SystemTray> tray;
        if (withTray) {
            StartTray(tray);
        }
        TickerBar* bar = ShowBarFromTitleBar();
        ASSERT_NE(bar, nullptr) << "no bar in place of the main window";
        ASSERT_TRUE(ShowDesktop(true));
        ASSERT_TRUE(WindowManagerCaughtUp());
        ASSERT_TRUE(RunEventsUntil([&] { return ProgramKnowsWhetherMinimised(bar); }));
        EXPECT_FALSE(main->IsShown()) << "the main window pops up over the desktop";
        ASSERT_TRUE(ShowDesktop(false));
        EXPECT_TRUE(RunEventsUntil([&] { return Seen(bar) && ChildrenInPlace(bar); }))
            << "bar listed " << Listed(bar) << ", state " << WindowManagerState(bar) << ", shown "
            << bar->IsShown();
        ASSERT_TRUE(WindowManagerCaughtUp());
        EXPECT_FALSE(main->IsShown());
        EXPECT_FALSE(Listed(main));
        SaveScreenshot(bar, withTray ? "bar-after-show-desktop-tray" : "bar-after-show-desktop");
        // Back to the main window for the next case.
        Press(bar->FindWindow(ID_BAR_SHOW_MAIN));
        ASSERT_TRUE(RunEventsUntil([&] { return Seen(main) && ChildrenInPlace(main); }));
    }
}

// Wherever the user put the main window, it comes back there, however it comes back and
// however often; the stored place stays the user's, so the next start finds it there too.
TEST_F(Desktop, TheMainWindowComesBackWhereTheUserLeftIt) {
    enum class Way { BarButton, TrayClick, TrayMenu, TrayStops, BarMinimised };
    const struct {
        const char* what;
        Way way;
    } cases[] = {
        {"the bar's main-window button", Way::BarButton},
        {"a click on the tray icon", Way::TrayClick},
        {"the tray's \"Główne okno\"", Way::TrayMenu},
        {"the tray stopping", Way::TrayStops},
        {"the bar minimised through the window manager", Way::BarMinimised},
    };
    // Within the screen at any scale, so that no window manager has to pull it back.
    const wxPoint place(210, 150);
    const wxPoint grip = main->titleBar->ClientToScreen(wxPoint(120, 9));
    ASSERT_TRUE(DragMouse(grip, grip + (place - main->GetPosition())));
    ASSERT_TRUE(RunEventsUntil([&] {
        return ScreenFrameRect(main).GetPosition() == place && StoredMainPlace() == place;
    })) << "dragged to "
        << ScreenFrameRect(main).x << "," << ScreenFrameRect(main).y;
    for (const auto& c : cases) {
        for (const int round : {1, 2}) {
            SCOPED_TRACE(std::string(c.what) + ", round " + std::to_string(round));
            const bool trayNeeded = c.way != Way::BarButton && c.way != Way::BarMinimised;
            std::optional<SystemTray> tray;
            if (trayNeeded) {
                StartTray(tray);
                ASSERT_TRUE(Click(main->titleBar->closeButton));
                ASSERT_TRUE(RunEventsUntil([&] { return !Listed(main); }));
            }
            TickerBar* bar = trayNeeded ? nullptr : ShowBarFromTitleBar();
            ASSERT_TRUE(trayNeeded || bar != nullptr);
            switch (c.way) {
                case Way::BarButton:
                    ASSERT_TRUE(Click(bar->FindWindow(ID_BAR_SHOW_MAIN)));
                    break;
                case Way::TrayClick:
                    ASSERT_TRUE(ClickTrayIcon());
                    break;
                case Way::TrayMenu:
                    ChooseMainWindowItem(program.App());
                    break;
                case Way::TrayStops:
                    tray.reset();
                    break;
                case Way::BarMinimised:
                    MinimiseThroughWindowManager(XWindowOf(bar));
                    if (!RunEventsUntil([&] { return !Seen(bar); })) {
                        GTEST_SKIP() << "this window manager minimises no such window";
                    }
                    break;
            }
            ASSERT_TRUE(RunEventsUntil([&] { return Seen(main) && ChildrenInPlace(main); }));
            ASSERT_TRUE(WindowManagerCaughtUp());
            EXPECT_EQ(At(ScreenFrameRect(main).GetPosition()), At(place));
            EXPECT_EQ(At(main->GetPosition()), At(place));
            EXPECT_EQ(At(StoredMainPlace()), At(place));
            if (bar != nullptr && bar->IsShown()) {
                bar->ShowBar(false);
            }
        }
    }
}

// From any workspace, the commands that show the main window show it where the user is:
// on the workspace the user is on, active, as a task bar's button brings a window up,
// whether the window was shown on another workspace or hidden there.
TEST_F(Desktop, TheMainWindowComesToTheWorkspaceTheUserIsOn) {
    ASSERT_TRUE(UseWorkspaces(2));
    std::optional<SystemTray> tray;
    StartTray(tray);
    // As a panel's tray is, on every workspace.
    Window trayWindow = 0;
    ASSERT_TRUE(RunEventsUntil([&] { return (trayWindow = TrayWindow()) != 0; }));
    ASSERT_TRUE(PutOnEveryWorkspace(trayWindow));
    enum class Way { TrayMenu, TrayClick, BarButton };
    const struct {
        const char* what;
        Way way;
        bool hidden;
    } cases[] = {
        {"\"Główne okno\", the window shown", Way::TrayMenu, false},
        {"\"Główne okno\", the window hidden into the tray", Way::TrayMenu, true},
        {"a click on the icon, the window shown", Way::TrayClick, false},
        {"a click on the icon, the window hidden into the tray", Way::TrayClick, true},
        {"the bar's main-window button, the window shown", Way::BarButton, false},
        {"the bar's main-window button, the window hidden for the bar", Way::BarButton, true},
    };
    const wxPoint place = main->GetPosition();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const long from = CurrentWorkspace();
        const long to = 1 - from;
        ASSERT_TRUE(RunEventsUntil([&] { return Seen(main) && OnWorkspace(main, from); }));
        TickerBar* bar = nullptr;
        if (c.way == Way::BarButton) {
            if (c.hidden) {
                bar = ShowBarFromTitleBar();
            } else {
                bar = program.App().GetTickerBar();
                bar->ShowBar(true);
            }
            ASSERT_NE(bar, nullptr);
            ASSERT_TRUE(RunEventsUntil([&] { return Seen(bar) && ChildrenInPlace(bar); }));
        } else if (c.hidden) {
            ASSERT_TRUE(Click(main->titleBar->closeButton));
            ASSERT_TRUE(RunEventsUntil([&] { return !Listed(main); }));
        }
        ASSERT_TRUE(SwitchToWorkspace(to));
        switch (c.way) {
            case Way::TrayMenu:
                ChooseMainWindowItem(program.App());
                break;
            case Way::TrayClick:
                ASSERT_TRUE(ClickTrayIcon());
                break;
            case Way::BarButton:
                ASSERT_TRUE(Click(bar->FindWindow(ID_BAR_SHOW_MAIN)));
                break;
        }
        EXPECT_TRUE(RunEventsUntil([&] {
            return Seen(main) && OnWorkspace(main, to) && Active(main);
        })) << "seen "
            << Seen(main) << ", on workspace "
            << (WindowCardinals(main, "_NET_WM_DESKTOP").empty()
                    ? -1
                    : WindowCardinals(main, "_NET_WM_DESKTOP")[0])
            << ", active " << Active(main);
        EXPECT_EQ(CurrentWorkspace(), to) << "the user was taken to another workspace";
        EXPECT_EQ(At(ScreenFrameRect(main).GetPosition()), At(place));
    }
}

// A main window made for the settings has a task-bar entry of its own; one made for the
// news has none while a tray stands for it. A tray that starts or stops later keeps to the
// same rule.
TEST_F(Desktop, AMainWindowMadeForTheSettingsKeepsItsTaskBarEntryWhateverTheTrayDoes) {
    std::optional<SystemTray> tray;
    StartTray(tray);
    ASSERT_TRUE(RunEventsUntil([&] { return !InTaskBar(main); }));
    // Only the bar left: the settings command makes the main window anew.
    TickerBar* bar = ShowBarFromTitleBar();
    ASSERT_NE(bar, nullptr);
    main->Destroy();
    ASSERT_TRUE(RunEventsUntil([&] { return program.App().mainFrame == nullptr; }));
    Press(bar->FindWindow(ID_BAR_OPTIONS));
    main = program.App().mainFrame;
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->ViewMode(), VIEW_SETTINGS);
    ASSERT_TRUE(RunEventsUntil([&] { return Seen(main); }));
    EXPECT_TRUE(InTaskBar(main));
    for (const bool trayRuns : {false, true}) {
        SCOPED_TRACE(trayRuns ? "a tray started again" : "the tray stopped");
        if (trayRuns) {
            StartTray(tray);
        } else {
            tray.reset();
            ASSERT_TRUE(RunEventsUntil([] { return !BrolavekApp::TrayAvailable(); }));
        }
        // The program has taken in the tray's change (told before the icon went in or the
        // selection went), and the window manager what the program asked of it then.
        ASSERT_TRUE(WindowManagerCaughtUp());
        EXPECT_TRUE(InTaskBar(main));
    }
}

}  // namespace
