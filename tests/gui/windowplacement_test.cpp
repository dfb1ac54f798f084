// Top-level windows under a window manager: the toolkit's idea of where a window stands
// and how big it is must stay the screen's, whatever order the window manager answers in.
#include <gtest/gtest.h>

#include <vector>

#include <wx/frame.h>
#include <wx/panel.h>

#include <gtk/gtk.h>

#include "platform/gui/WindowMapping.h"
#include "tests/gui/support/GuiTest.h"

namespace {

// A frame that notes the positions its move events carry: what a window that stores its
// place would store.
class NotingFrame : public wxFrame {
  public:
    NotingFrame(const wxPoint& at, const wxSize& size, long style)
        : wxFrame(nullptr, wxID_ANY, "miejsce", at, size, style), lastMove(at) {
        new wxPanel(this, wxID_ANY, wxPoint(0, 0), wxSize(10, 10));
        SetBackgroundColour(*wxWHITE);
        KeepPositionTrue(this);
        Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
            lastMove = event.GetPosition();
            event.Skip();
        });
    }
    // Where it was made, until it moves.
    wxPoint lastMove;
};

class WindowPlacementTest : public testing::Test {
  protected:
    void TearDown() override {
        if (frame != nullptr) {
            DestroyAndWait(frame);
        }
    }
    NotingFrame* frame = nullptr;
};

// A window manager takes a new window in and places it a moment after the toolkit heard of
// the window's first place; the toolkit may hear last of a place the window had on the way.
TEST_F(WindowPlacementTest, ShownWindowsAreKnownWhereTheScreenHasThem) {
    const long styles[] = {wxNO_BORDER, wxSIMPLE_BORDER | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR,
                           wxDEFAULT_FRAME_STYLE};
    for (long style : styles) {
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(testing::Message() << "style " << style << ", window " << i);
            const wxPoint at(40 + 30 * i, 60 + 20 * i);
            frame = new NotingFrame(at, wxSize(300, 200), style);
            // Shown, and shown again after it was hidden, which maps it anew.
            for (int showing = 0; showing < 2; ++showing) {
                ASSERT_TRUE(ShowAndWait(frame));
                EXPECT_EQ(frame->GetPosition(), at);
                // A window that stores its place on every move stores the right one last.
                EXPECT_EQ(frame->lastMove, at);
                frame->Hide();
                ASSERT_TRUE(RunEventsUntil([&] { return !frame->IsShownOnScreen(); }));
            }
            DestroyAndWait(frame);
            frame = nullptr;
        }
    }
}

// What a window manager that maps a window once more sends after the program has hidden it
// (xfwm4 and mutter do, now and then, as they take in the window's last change of state).
void DeliverLateMap(wxTopLevelWindow* window) {
    GtkWidget* widget = window->GetHandle();
    GdkEvent* map = gdk_event_new(GDK_MAP);
    map->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(widget)));
    gtk_widget_event(widget, map);
    gdk_event_free(map);
}

// The window stays hidden and counted hidden, so that showing it again shows it, and what
// must hold only on the screen is not asked for a hidden window.
TEST_F(WindowPlacementTest, AMapThatComesAfterTheWindowWasHiddenLeavesItToBeShownAgain) {
    frame = new NotingFrame(wxPoint(50, 60), wxSize(300, 200), wxNO_BORDER);
    int mapActions = 0;
    OnEveryMap(frame, [&] { ++mapActions; });
    ASSERT_TRUE(ShowAndWait(frame));
    const int mapActionsWhileShown = mapActions;
    frame->Hide();
    ASSERT_TRUE(RunEventsUntil([&] { return !ShownInItsFrame(frame); }));

    DeliverLateMap(frame);
    EXPECT_FALSE(frame->IsShown());
    EXPECT_EQ(mapActions, mapActionsWhileShown);

    frame->Show();
    EXPECT_TRUE(RunEventsUntil([&] { return ShownInItsFrame(frame); }));
    EXPECT_GT(mapActions, mapActionsWhileShown);
}

}  // namespace
