#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cstdlib>

#include <wx/frame.h>
#include <wx/image.h>

#include "app/AppValues.h"
#include "platform/gui/WindowMapping.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/support/TestHome.h"
#include "ui/DataFiles.h"
#include "ui/ResizeGrip.h"

namespace {

constexpr int kMinWidth = 200;
constexpr int kMinHeight = 150;

// A frame without system border that lays its grips out the way the program's windows do:
// one-pixel grips on the four edges and a 9 x 9 corner grip 10 pixels in from the corner.
class GripFrame : public wxFrame {
  public:
    GripFrame(const wxPoint& position, const wxSize& size, int gripThickness)
        : wxFrame(nullptr, wxID_ANY, "grips", position, size, wxNO_BORDER | wxFRAME_NO_TASKBAR),
          thickness(gripThickness) {
        auto edge = [&](int kind) {
            auto* grip = new ResizeGrip(this, wxID_ANY, wxDefaultPosition, wxSize(1, 1), 0, "panel",
                                        false, kMinWidth, kMinHeight, kind);
            grip->SetBackgroundColour(wxColour(149, 137, 137));
            return grip;
        };
        left = edge(GRIP_LEFT_RIGHT);
        right = edge(GRIP_LEFT_RIGHT);
        top = edge(GRIP_TOP_BOTTOM);
        bottom = edge(GRIP_TOP_BOTTOM);
        corner = new ResizeGrip(this, wxID_ANY, wxDefaultPosition, wxSize(9, 9), 0, "panel", true,
                                kMinWidth, kMinHeight, GRIP_CORNER);
        SetBackgroundColour(*wxWHITE);
        KeepPositionTrue(this);
        Bind(wxEVT_SIZE, [this](wxSizeEvent&) { LayoutGrips(); });
        LayoutGrips();
    }
    void LayoutGrips() {
        const wxSize s = GetSize();
        left->SetSize(0, 0, thickness, s.y);
        right->SetSize(s.x - thickness, 0, thickness, s.y);
        top->SetSize(0, 0, s.x, thickness);
        bottom->SetSize(0, s.y - thickness, s.x, thickness);
        corner->SetSize(s.x - 10, s.y - 10, 9, 9);
    }
    // A point on a grip, in screen coordinates: on an edge grip its last pixel across.
    wxPoint On(ResizeGrip* grip, int along = 40) const {
        wxRect r = grip->GetScreenRect();
        return grip == corner         ? r.GetPosition() + wxSize(4, 4)
               : r.width == thickness ? wxPoint(r.GetRight(), r.y + along)
                                      : wxPoint(r.x + along, r.GetBottom());
    }

    const int thickness;
    ResizeGrip *left, *right, *top, *bottom, *corner;
};

class ResizeGripTest : public testing::Test {
  protected:
    void Open(const wxPoint& position, const wxSize& size, int gripThickness = 1) {
        frame = new GripFrame(position, size, gripThickness);
        ASSERT_TRUE(ShowAndWait(frame));
        ASSERT_EQ(frame->GetRect(), wxRect(position, size));
    }
    void TearDown() override {
        if (frame != nullptr) {
            DestroyAndWait(frame);
        }
    }
    // Waits until the frame has the expected geometry, on the screen and as the toolkit
    // knows it.
    bool Becomes(const wxRect& expected) {
        const bool ok = RunEventsUntil(
            [&] { return frame->GetRect() == expected && ScreenFrameRect(frame) == expected; },
            2000);
        if (!ok) {
            const wxRect known = frame->GetRect();
            const wxRect screen = ScreenFrameRect(frame);
            ADD_FAILURE() << "toolkit " << known.x << "," << known.y << " " << known.width << "x"
                          << known.height << ", screen " << screen.x << "," << screen.y << " "
                          << screen.width << "x" << screen.height;
        }
        return ok;
    }

    TestHome home;
    GripFrame* frame = nullptr;
};

TEST_F(ResizeGripTest, RightEdgeFollowsThePointerAndStopsAtTheMinimum) {
    Open(wxPoint(100, 100), wxSize(320, 240));
    const wxPoint start = frame->On(frame->right);
    ASSERT_TRUE(DragMouse(start, start + wxSize(50, 0)));
    EXPECT_TRUE(Becomes(wxRect(100, 100, 370, 240)));

    // Back past the minimum in steps of 30: the last accepted width stays.
    const wxPoint now = frame->On(frame->right);
    ASSERT_TRUE(DragMouse(now, now - wxSize(270, 0), 9));
    RunEventsFor(100);
    EXPECT_GE(frame->GetSize().x, kMinWidth);
    EXPECT_LT(frame->GetSize().x, kMinWidth + 30);
    EXPECT_EQ(frame->GetSize().y, 240);
    EXPECT_EQ(frame->GetPosition(), wxPoint(100, 100));
}

TEST_F(ResizeGripTest, BottomEdgeFollowsThePointer) {
    Open(wxPoint(100, 100), wxSize(320, 240));
    const wxPoint start = frame->On(frame->bottom);
    ASSERT_TRUE(DragMouse(start, start + wxSize(0, 60)));
    EXPECT_TRUE(Becomes(wxRect(100, 100, 320, 300)));
}

TEST_F(ResizeGripTest, CornerResizesBothWays) {
    Open(wxPoint(100, 100), wxSize(320, 240));
    // Passing over the grip without the button changes nothing.
    ASSERT_TRUE(MoveMouseTo(frame->On(frame->corner)));
    ASSERT_TRUE(MoveMouseTo(frame->On(frame->corner) + wxSize(3, 2)));
    RunEventsFor(100);
    ASSERT_EQ(frame->GetSize(), wxSize(320, 240));

    const wxPoint start = frame->On(frame->corner);
    ASSERT_TRUE(DragMouse(start, start + wxSize(40, 30)));
    // The grip sits 10 pixels in from the corner and is 9 wide: its far side is the edge.
    EXPECT_TRUE(Becomes(wxRect(100, 100, 320 - 1 + 40, 240 - 1 + 30)));
}

TEST_F(ResizeGripTest, CornerRefusesToGoBelowTheMinimum) {
    Open(wxPoint(100, 100), wxSize(320, 240));
    const wxPoint start = frame->On(frame->corner);
    ASSERT_TRUE(DragMouse(start, start - wxSize(200, 20), 1));
    RunEventsFor(100);
    EXPECT_EQ(frame->GetRect(), wxRect(100, 100, 320, 240));
}

TEST_F(ResizeGripTest, LeftEdgeMovesWhileTheRightEdgeStays) {
    Open(wxPoint(300, 100), wxSize(320, 240));
    const wxPoint start = frame->On(frame->left);
    ASSERT_TRUE(DragMouse(start, start - wxSize(40, 0)));
    EXPECT_TRUE(Becomes(wxRect(260, 100, 360, 240)));

    // Inwards past the minimum: the edge stops at the minimum width.
    const wxPoint now = frame->On(frame->left);
    ASSERT_TRUE(DragMouse(now, now + wxSize(250, 0)));
    EXPECT_TRUE(Becomes(wxRect(620 - kMinWidth, 100, kMinWidth, 240)));
}

TEST_F(ResizeGripTest, TopEdgeMovesWhileTheBottomEdgeStays) {
    Open(wxPoint(100, 300), wxSize(320, 240));
    const wxPoint start = frame->On(frame->top);
    ASSERT_TRUE(DragMouse(start, start - wxSize(0, 50)));
    EXPECT_TRUE(Becomes(wxRect(100, 250, 320, 290)));

    const wxPoint now = frame->On(frame->top);
    ASSERT_TRUE(DragMouse(now, now + wxSize(0, 200)));
    EXPECT_TRUE(Becomes(wxRect(100, 540 - kMinHeight, 320, kMinHeight)));
}

TEST_F(ResizeGripTest, LeftAndTopEdgesStopAtTheScreenEdge) {
    // Grips 6 wide held at their inner pixel: the pointer at the screen's edge would put
    // the window's edge 5 pixels beyond it.
    Open(wxPoint(60, 50), wxSize(320, 240), 6);
    wxPoint start = frame->On(frame->left);
    ASSERT_TRUE(DragMouse(start, wxPoint(0, start.y)));
    EXPECT_TRUE(Becomes(wxRect(0, 50, 380, 240)));
    start = frame->On(frame->top);
    ASSERT_TRUE(DragMouse(start, wxPoint(start.x, 0)));
    EXPECT_TRUE(Becomes(wxRect(0, 0, 380, 290)));
}

TEST_F(ResizeGripTest, AGripThatWouldSpanTheScreenChangesNothing) {
    // Screen 1024 wide: the right grip at x 319 dragged to 1023 would be 1024 from the
    // parent's left edge.
    Open(wxPoint(0, 100), wxSize(320, 240));
    const wxPoint start = frame->On(frame->right);
    ASSERT_TRUE(DragMouse(start, wxPoint(1023, start.y), 1));
    RunEventsFor(100);
    EXPECT_EQ(frame->GetSize(), wxSize(320, 240));
    // One pixel less is accepted; this press comes so soon after the last one, at the same
    // spot, that it arrives as a double click.
    const wxPoint again = frame->On(frame->right);
    ASSERT_TRUE(DragMouse(again, wxPoint(1022, again.y), 1));
    EXPECT_TRUE(Becomes(wxRect(0, 100, 1023, 240)));
}

TEST_F(ResizeGripTest, MinimumCanBeChangedByTheOwner) {
    Open(wxPoint(100, 100), wxSize(320, 240));
    frame->right->minWidth = 300;
    const wxPoint start = frame->On(frame->right);
    ASSERT_TRUE(DragMouse(start, start - wxSize(30, 0), 1));
    RunEventsFor(100);
    EXPECT_EQ(frame->GetSize().x, 320);
}

TEST_F(ResizeGripTest, CornerShowsItsPictureAndCursorFromTheDataFolder) {
    FilesDir = home.Path() + "/pliki/";
    wxImage red(9, 9);
    red.SetRGB(wxRect(0, 0, 9, 9), 200, 0, 0);
    ASSERT_TRUE(WriteImageFile(red, FilesDir + "rozek.gif", wxBITMAP_TYPE_GIF));
    ASSERT_TRUE(WriteImageFile(wxImage(16, 16), FilesDir + "size2_r.cur", wxBITMAP_TYPE_CUR));

    Open(wxPoint(100, 100), wxSize(320, 240));
    EXPECT_EQ(gdk_cursor_get_cursor_type(frame->corner->GetCursor().GetCursor()),
              GDK_CURSOR_IS_PIXMAP);
    EXPECT_TRUE(RunEventsUntil([&] {
        wxImage shot = CaptureWindow(frame->corner);
        return shot.GetRed(4, 4) == 200 && shot.GetGreen(4, 4) == 0 && shot.GetBlue(4, 4) == 0;
    }));
}

// Missing from the data folder and from the installation alike (missing from the data
// folder alone, they are the installation's: DataFilesTest).
TEST_F(ResizeGripTest, MissingDataFilesLeaveAPlainCornerWithAStockCursor) {
    FilesDir = home.Path() + "/brak/";
    const std::string installed = std::getenv("BROLAVEK_DATA_DIR");
    setenv("BROLAVEK_DATA_DIR", (home.Path() + "/brak-instalacji").c_str(), 1);
    Open(wxPoint(100, 100), wxSize(320, 240));
    setenv("BROLAVEK_DATA_DIR", installed.c_str(), 1);
    ASSERT_TRUE(frame->corner->GetCursor().IsOk());
    EXPECT_NE(gdk_cursor_get_cursor_type(frame->corner->GetCursor().GetCursor()),
              GDK_CURSOR_IS_PIXMAP);
    RunEventsFor(100);
    wxImage shot = CaptureWindow(frame->corner);
    EXPECT_EQ(CountColours(shot), 1);
}

}  // namespace
