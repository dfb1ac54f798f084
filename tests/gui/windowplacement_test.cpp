// Top-level windows under a window manager: the toolkit's idea of where a window stands
// and how big it is must stay the screen's, whatever order the window manager answers in.
#include <gtest/gtest.h>

#include <vector>

#include <wx/frame.h>
#include <wx/panel.h>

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

}  // namespace
