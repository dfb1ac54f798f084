// The window-test helpers themselves: what the other window tests rely on.
#include <csignal>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <gdk/gdk.h>
#include <gtk/gtkx.h>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "tests/gui/support/AppUnderTest.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/ProgramWindows.h"
#include "tests/gui/support/SystemTray.h"

namespace {

TEST(Harness, RunEventsUntilDeliversTimerEventsAndGivesUp) {
    bool fired = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { fired = true; });
    timer.StartOnce(50);
    EXPECT_TRUE(RunEventsUntil([&] { return fired; }));

    wxStopWatch watch;
    EXPECT_FALSE(RunEventsUntil([] { return false; }, 200));
    EXPECT_GE(watch.Time(), 200);
}

class HarnessWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        frame = new TestFrame("harness", wxPoint(40, 60), wxSize(200, 100), wxNO_BORDER);
        panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(200, 100), wxWANTS_CHARS);
        panel->SetBackgroundColour(wxColour(10, 200, 30));
    }
    void TearDown() override {
        if (frame != nullptr) {
            DestroyAndWait(frame);
        }
    }
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};

TEST_F(HarnessWindowTest, ShownWindowIsWhereItWasAskedToBeAndCanBeCaptured) {
    ASSERT_TRUE(ShowAndWait(frame));
    EXPECT_EQ(frame->GetScreenPosition(), wxPoint(40, 60));
    wxImage shot;
    EXPECT_TRUE(RunEventsUntil([&] {
        shot = CaptureWindow(frame);
        return shot.GetRed(100, 50) == 10 && shot.GetGreen(100, 50) == 200;
    }));
    EXPECT_EQ(shot.GetSize(), wxSize(200, 100));
    EXPECT_EQ(CountColours(shot), 1);
    EXPECT_FALSE(SaveScreenshot(frame, "harness").empty());
}

// On a loaded machine a check (a screen capture, say) can take longer than the interval
// between checks; the wait must still leave room for the display's work at redrawing
// priority, where the embedded browser puts its pages on the screen.
TEST(Harness, ASlowCheckLeavesRoomForRedrawing) {
    bool redrawn = false;
    int checks = 0;
    EXPECT_TRUE(RunEventsUntil(
        [&] {
            if (++checks == 3) {
                g_idle_add_full(
                    GDK_PRIORITY_REDRAW,
                    [](gpointer flag) {
                        *static_cast<bool*>(flag) = true;
                        return G_SOURCE_REMOVE;
                    },
                    &redrawn, nullptr);
            }
            wxMilliSleep(30);  // stands for a check slower than the wait's interval
            return redrawn;
        },
        3000));
}

TEST_F(HarnessWindowTest, PointerAndKeyboardInputArriveAsEvents) {
    wxPoint pressedAt;
    int key = 0;
    panel->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& e) { pressedAt = e.GetPosition(); });
    panel->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& e) { key = e.GetKeyCode(); });
    ASSERT_TRUE(ShowAndWait(frame));
    ASSERT_TRUE(ClickAt(wxPoint(40 + 30, 60 + 20)));
    EXPECT_EQ(pressedAt, wxPoint(30, 20));  // no waiting needed after the helper
    panel->SetFocus();
    ASSERT_TRUE(RunEventsUntil([&] { return panel->HasFocus(); }));
    ASSERT_TRUE(PressKey(WXK_DOWN));
    EXPECT_EQ(key, WXK_DOWN);
}

TEST_F(HarnessWindowTest, DestroyAndWaitLeavesNoWindow) {
    ASSERT_TRUE(ShowAndWait(frame));
    DestroyAndWait(frame);
    EXPECT_FALSE(wxTopLevelWindows.Find(frame));
    frame = nullptr;
}

int childEndsSeen = 0;
void NoteChildEnd(int) {
    ++childEndsSeen;
}

// A child of an earlier test can end while the next test makes its application object: the
// toolkit's signal handler must not reach that object half made, and the signal still
// arrives.
TEST(Harness, AChildEndingWhileAnApplicationObjectIsMadeReachesTheRunningOne) {
    childEndsSeen = 0;
    ASSERT_TRUE(wxTheApp->SetSignalHandler(SIGCHLD, NoteChildEnd));
    AppUnderTest::whileMade = [] { raise(SIGCHLD); };
    {
        StartedApp app;
        AppUnderTest::whileMade = nullptr;
        EXPECT_TRUE(RunEventsUntil([] { return childEndsSeen == 1; }));
    }
    wxTheApp->SetSignalHandler(SIGCHLD, SIG_DFL);
}

// A program's window may go between the moment a test finds it and the test's request to
// close it (a program that takes its time to end after closing its windows): the request
// then reaches nobody, and the test goes on instead of being ended by the display's error.
TEST(Harness, AskingAWindowToCloseSaysWhetherItWasThere) {
    Display* display = XDisplay();
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    EXPECT_TRUE(AskToClose(window));
    XDestroyWindow(display, window);
    EXPECT_FALSE(AskToClose(window));
}

// A window that whoever holds it places over and over, without end, fails the test by name
// and the loop ends, where the test would otherwise hang: a tray that took one window as
// two icons puts it in each icon's place in turn, for ever.
TEST(Harness, AWindowPlacedInALoopIsNamedAndTheLoopEnded) {
    SystemTray tray;
    ASSERT_TRUE(tray.Started());
    GtkWidget* icon = gtk_plug_new(0);
    // Left in place when its tray goes, as a tray icon stays.
    g_signal_connect(icon, "delete-event", G_CALLBACK(gtk_true), nullptr);
    gtk_widget_set_size_request(icon, 24, 24);
    gtk_widget_show(icon);
    const unsigned long window = gtk_plug_get_id(GTK_PLUG(icon));
    testing::TestPartResultArray failures;
    {
        testing::ScopedFakeTestPartResultReporter catcher(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        tray.Dock(window);
        tray.Dock(window);
        RunEventsUntil([&] { return failures.size() > 0 && !tray.Running(); });
    }
    ASSERT_EQ(failures.size(), 1) << "no loop named";
    const std::string message = failures.GetTestPartResult(0).message();
    for (const char* part : {"GtkPlug", "wmsystemtray", "(8,4)", "(32,4)"}) {
        EXPECT_NE(message.find(part), std::string::npos) << part << " missing: " << message;
    }
    // The tray lost its connection: the loop is over.
    EXPECT_FALSE(tray.Running());
    gtk_widget_destroy(icon);
}

}  // namespace
