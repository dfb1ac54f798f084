#include <gtest/gtest.h>

#include <string>

#include <gtk/gtk.h>

#include <wx/fileconf.h>

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/RunningProgram.h"
#include "ui/LinkLabel.h"
#include "ui/MainFrame.h"
#include "ui/MainTitleBar.h"
#include "ui/PopupFrame.h"
#include "ui/PopupTitleBar.h"
#include "ui/TickerBar.h"

wxApp* CreateGuiTestApp() {
    return new ProgramUnderTest;
}

namespace {

// A window the user drags, on the screen, and the spot of one of its parts that the user
// presses to drag it.
struct Handle {
    wxWindow* window;
    wxWindow* part;
    wxPoint pressed;  // in the part's coordinates
};

// The program with its three windows that the user moves: the main window and the pop-up
// notice by their title bars, the floating ticker bar by its headline.
class WindowDragTest : public testing::Test {
  protected:
    void SetUp() override {
        program.PlaceMainWindow(wxRect(30, 40, 400, 500));
        ASSERT_TRUE(program.Start());
        // A refresh cycle would show the notice again at its start point in the middle of
        // a test; the next one comes minutes later.
        ASSERT_TRUE(program.WaitForHeadlines());
        ASSERT_TRUE(RunEventsUntil([&] { return !program.Channels().refreshing; }));
    }

    Handle ShowMainWindow() {
        MainFrame* main = program.Main();
        return {main, main->titleBar, wxPoint(main->titleBar->StripRect().x + 20, 9)};
    }
    Handle ShowNotice() {
        program.App().ShowAlertNotice();
        PopupFrame* popup = program.App().popupFrame;
        EXPECT_TRUE(RunEventsUntil([&] { return popup->fullyShown; }));
        return {popup, popup->titleBar, wxPoint(5, 10)};
    }
    Handle ShowTickerBar() {
        EXPECT_TRUE(program.App().ShowTickerBar());
        TickerBar* bar = program.App().tickerBar;
        return {bar, bar->Headline(), wxPoint(40, 8)};
    }
    struct Row {
        const char* name;
        Handle (WindowDragTest::*show)();
    };
    // Shows a row's window and waits until it and the part stand still on the screen where
    // the toolkit has them. A part without a display window of its own (the headline) is
    // laid out there a moment after its window.
    Handle Show(const Row& row) {
        const Handle h = (this->*row.show)();
        EXPECT_TRUE(WaitUntilPlaced(h.window));
        EXPECT_TRUE(RunEventsUntil([&] {
            return h.part->ClientToScreen(wxPoint(0, 0)) ==
                   h.window->ClientToScreen(h.part->GetPosition());
        }));
        return h;
    }

    const Row windows[3] = {{"main window", &WindowDragTest::ShowMainWindow},
                            {"pop-up notice", &WindowDragTest::ShowNotice},
                            {"ticker bar", &WindowDragTest::ShowTickerBar}};
    // Keeps each window within the screen from where the program shows it.
    const wxSize way{60, 40};
    // A few pixels, from a point of a window's part to another point of it.
    const wxSize nudge{6, 3};

    RunningProgram program;
};

// The position stored under the window's name, and the one in the file on disk.
wxPoint StoredPosition(wxWindow* window) {
    const std::string name = window->GetName().utf8_string();
    return wxPoint(ReadNumber(name + Key::PosX, -1), ReadNumber(name + Key::PosY, -1));
}
wxPoint PositionOnDisk(wxWindow* window, const std::string& file) {
    wxFileConfig disk(wxEmptyString, wxEmptyString, wxString::FromUTF8(file), wxEmptyString,
                      wxCONFIG_USE_LOCAL_FILE);
    const wxString name = window->GetName();
    return wxPoint(disk.ReadLong(name + Key::PosX, -1), disk.ReadLong(name + Key::PosY, -1));
}

// On a loaded machine the press and the first step of a drag are handled when the pointer
// has long moved on: the window still moves by the pointer's whole way since the press. A
// press soon after a click comes as a double click, and starts a drag all the same.
TEST_F(WindowDragTest, APressAndAStepHandledLateMoveTheWindowByThePointersWay) {
    const struct {
        const char* name;
        wxEventType press;
        wxSize way;
    } drags[] = {{"press", wxEVT_LEFT_DOWN, way},
                 {"quick second press, back", wxEVT_LEFT_DCLICK, wxSize(-way.x, -way.y)}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        const Handle h = Show(w);
        for (const auto& d : drags) {
            SCOPED_TRACE(d.name);
            const wxPoint start = h.window->GetPosition();
            ASSERT_TRUE(MoveMouseTo(h.part->ClientToScreen(h.pressed) + d.way));
            SendLeftButtonEvent(h.part, d.press, h.pressed);
            // A step queued on the way, when the pointer was halfway.
            SendLeftButtonEvent(h.part, wxEVT_MOTION, h.pressed + d.way / 2);
            EXPECT_EQ(h.window->GetPosition(), start + d.way);
            EXPECT_EQ(StoredPosition(h.window), start + d.way);
            SendLeftButtonEvent(h.part, wxEVT_LEFT_UP, h.pressed + d.way / 2);
            EXPECT_EQ(wxWindow::GetCapture(), nullptr);
            EXPECT_EQ(PositionOnDisk(h.window, program.home.ConfigFile()), start + d.way);
            EXPECT_TRUE(RunEventsUntil(
                [&] { return ScreenFrameRect(h.window).GetPosition() == start + d.way; }));
        }
    }
}

// Another window of the program takes the pointer in the middle of a drag, as a menu that
// opens does: the drag ends with the window where it was taken, and its place on disk.
TEST_F(WindowDragTest, ADragCutShortLeavesTheWindowWhereItIsWithItsPlaceOnDisk) {
    auto* other = new TestFrame("menu", wxPoint(500, 300), wxSize(100, 100));
    ASSERT_TRUE(ShowAndWait(other));
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        const Handle h = Show(w);
        const wxPoint start = h.window->GetPosition();
        const wxPoint from = h.part->ClientToScreen(h.pressed);
        ASSERT_TRUE(MoveMouseTo(from));
        ASSERT_TRUE(PressLeft());
        ASSERT_TRUE(MoveMouseTo(from + way));
        ASSERT_TRUE(RunEventsUntil([&] { return h.window->GetPosition() == start + way; }));

        ASSERT_EQ(gdk_seat_grab(seat, gtk_widget_get_window(other->GetHandle()),
                                GDK_SEAT_CAPABILITY_ALL_POINTING, FALSE, nullptr, nullptr, nullptr,
                                nullptr),
                  GDK_GRAB_SUCCESS);
        // The pointer goes on, now held by the other window.
        ASSERT_TRUE(MoveMouseTo(from + way + nudge));
        EXPECT_TRUE(RunEventsUntil([] { return wxWindow::GetCapture() == nullptr; }));
        EXPECT_EQ(h.window->GetPosition(), start + way);
        EXPECT_EQ(PositionOnDisk(h.window, program.home.ConfigFile()), start + way);

        // Given back, the pointer goes on over the part with the button still held: the
        // drag is over, and nothing moves.
        gdk_seat_ungrab(seat);
        ASSERT_TRUE(MoveMouseTo(from + way + nudge * 2));
        ASSERT_TRUE(ReleaseLeft());
        EXPECT_EQ(h.window->GetPosition(), start + way);
        EXPECT_EQ(StoredPosition(h.window), start + way);
    }
    DestroyAndWait(other);
}

}  // namespace
