// The program on the desktops users run, each test under the window manager that CMake
// names for the run (openbox, mutter as in GNOME, xfwm4 as in Xfce, kwin_x11 as in KDE),
// with no tray (GNOME's default) or one. What the window manager did is read back from the
// X server.

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <wx/bmpbuttn.h>

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/Pager.h"
#include "tests/gui/support/ProgramWindows.h"
#include "tests/gui/support/RunningProgram.h"
#include "tests/gui/support/SystemTray.h"
#include "ui/MainTitleBar.h"
#include "ui/TickerBar.h"

wxApp* CreateGuiTestApp() {
    return new ProgramUnderTest;
}

namespace {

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

// A button pressed as its click would press it. For the bar's buttons: how large a window
// manager lets the floating bar be, and so whether its buttons can be clicked at all, is
// not what these tests look at.
void Press(wxWindow* button) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->HandleWindowEvent(click);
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
            // Whatever the window manager was asked has been done.
            RunEventsFor(300);
            EXPECT_FALSE(main->IsShown());
            EXPECT_FALSE(Listed(main));
            main->ShowWindow();
        }
        EXPECT_TRUE(RunEventsUntil([&] { return Seen(main) && ChildrenInPlace(main); }));
    }
}

}  // namespace
