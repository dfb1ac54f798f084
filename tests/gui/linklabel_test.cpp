/*
 * Checks how LinkLabel picks its font from the stored "<name>/font" setting, the default encoding
 * and colours it sets, and how it passes pointer input on to its parent. Each test gets a fixture
 * that opens the application config and builds a borderless frame holding a blue panel, into which
 * MakeLabel puts a 300-by-16 label. TearDown destroys the frame before closing the config.
 * PointerLog binds to a window and keeps each pointer event's type and position, so that tests can
 * wait on what the parent panel has seen.
 */
#include <gtest/gtest.h>

#include <vector>

#include <wx/frame.h>
#include <wx/panel.h>

#include "app/AppConfig.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/support/TestHome.h"
#include "ui/Ids.h"
#include "ui/LinkLabel.h"

namespace {

class LinkLabelTest : public testing::Test {
  protected:
    void SetUp() override {
        OpenAppConfig();
        // Sets UTF-8 before every label is made, so MakesCodePage1250TheDefaultEncoding sees the
        // label itself switch the encoding to code page 1250.
        wxFont::SetDefaultEncoding(wxFONTENCODING_UTF8);
        frame = new TestFrame("label", wxPoint(100, 100), wxSize(400, 60),
                              wxNO_BORDER | wxFRAME_NO_TASKBAR);
        panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 60));
        // Blue, so a capture can tell the parent's background from the label's white one.
        panel->SetBackgroundColour(wxColour(0, 0, 255));
    }
    void TearDown() override {
        DestroyAndWait(frame);
        CloseAppConfig();
    }
    LinkLabel* MakeLabel(const wxString& name = "tekstTytul") {
        return new LinkLabel(panel, ID_LINK_LABEL,
                             wxString::FromUTF8("  Trwa ściąganie wiadomości..."), wxPoint(80, 2),
                             wxSize(300, 16), wxST_NO_AUTORESIZE, name);
    }

    TestHome home;
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};

TEST_F(LinkLabelTest, FontComesFromTheStoredDescriptionAlwaysAtTenPoints) {
    const wxString defaultFace = wxNORMAL_FONT->GetFaceName();
    // A null stored value writes nothing and leaves the default font in place, while the empty and
    // "%%%" descriptions fall back to the default face. The stored sizes of 14 and 8 must still
    // give 10 points.
    struct Case {
        const char* stored;
        wxString face;
        wxFontWeight weight;
        wxFontStyle style;
    } cases[] = {
        {nullptr, defaultFace, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL},
        {"DejaVu Serif Bold 14", "DejaVu Serif", wxFONTWEIGHT_BOLD, wxFONTSTYLE_NORMAL},
        {"DejaVu Sans Italic 8", "DejaVu Sans", wxFONTWEIGHT_NORMAL, wxFONTSTYLE_ITALIC},
        {"", defaultFace, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL},
        {"%%%", defaultFace, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored == nullptr ? "(none)" : c.stored);
        // The key persists from one case to the next, so the case that writes nothing has to come
        // first.
        if (c.stored != nullptr) {
            WriteText("tekstTytul/font", c.stored);
        }
        LinkLabel* label = MakeLabel();
        const wxFont font = label->GetFont();
        EXPECT_EQ(font.GetPointSize(), 10);
        EXPECT_EQ(font.GetFaceName(), c.face);
        EXPECT_EQ(font.GetWeight(), c.weight);
        EXPECT_EQ(font.GetStyle(), c.style);
        // Each case makes its own label, which reads the setting as it is then.
        label->Destroy();
    }
}

TEST_F(LinkLabelTest, FontKeyFollowsTheWindowName) {
    WriteText("tekstTytul/font", "DejaVu Serif Bold 14");
    // A label named "staticText" reads "staticText/font", so the bold face stored under
    // "tekstTytul/font" does not reach it.
    LinkLabel* other = MakeLabel("staticText");
    EXPECT_NE(other->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
}

TEST_F(LinkLabelTest, MakesCodePage1250TheDefaultEncoding) {
    ASSERT_NE(wxFont::GetDefaultEncoding(), wxFONTENCODING_CP1250);
    MakeLabel();
    EXPECT_EQ(wxFont::GetDefaultEncoding(), wxFONTENCODING_CP1250);
}

TEST_F(LinkLabelTest, StartsBlackOnWhiteWithoutALink) {
    LinkLabel* label = MakeLabel();
    EXPECT_EQ(label->GetForegroundColour(), wxColour(0, 0, 0));
    EXPECT_EQ(label->GetBackgroundColour(), wxColour(255, 255, 255));
    EXPECT_EQ(label->GetURL(), "");
    // The label reports wxID_EXIT even though MakeLabel passes ID_LINK_LABEL.
    EXPECT_EQ(label->GetId(), wxID_EXIT);
    label->SetURL("http://example.invalid/a");
    EXPECT_EQ(label->GetURL(), "http://example.invalid/a");
}

TEST_F(LinkLabelTest, NewItemColoursShowRedTextAndNormalOnesBlack) {
    LinkLabel* label = MakeLabel();
    ASSERT_TRUE(ShowAndWait(frame));
    label->UseColours(LinkLabel::NEW_ITEM_COLOURS);
    EXPECT_EQ(label->GetForegroundColour(), wxColour(255, 0, 0));
    EXPECT_EQ(label->GetBackgroundColour(), wxColour(255, 255, 255));
    label->Refresh();
    // Waits until the refresh reaches the screen and the red text shows in a capture.
    EXPECT_TRUE(RunEventsUntil([&] { return RedPixels(label) > 20; }));
    SaveScreenshot(frame, "linklabel-new-item");

    label->UseColours(LinkLabel::NORMAL_COLOURS);
    EXPECT_EQ(label->GetForegroundColour(), wxColour(0, 0, 0));
    label->Refresh();
    EXPECT_TRUE(RunEventsUntil([&] { return RedPixels(label) == 0; }));
    // The label's own white background, not the parent's blue, lies behind the text.
    wxImage shot = CaptureWindow(label);
    // (295, 8) is near the label's right end, past its text, so only the label's background can
    // show there.
    EXPECT_EQ(wxColour(shot.GetRed(295, 8), shot.GetGreen(295, 8), shot.GetBlue(295, 8)),
              wxColour(255, 255, 255));
}

// Records the pointer events a window receives, in its own coordinates.
struct PointerLog {
    void Watch(wxWindow* window) {
        for (const wxEventTypeTag<wxMouseEvent>& type :
             {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEAVE_WINDOW}) {
            window->Bind(type, [this](wxMouseEvent& event) {
                events.push_back({event.GetEventType(), event.GetPosition()});
                // Skip lets the event go on to any other handlers on the window, such as the
                // capture handlers in the drag test.
                event.Skip();
            });
        }
    }
    int Count(wxEventType type) const {
        int n = 0;
        for (const auto& e : events) {
            n += e.first == type;
        }
        return n;
    }
    wxPoint Last(wxEventType type) const {
        for (auto e = events.rbegin(); e != events.rend(); ++e) {
            if (e->first == type) {
                return e->second;
            }
        }
        // With no matching event, the result is wxDefaultPosition, so a wait that compares
        // positions keeps waiting until one arrives.
        return wxDefaultPosition;
    }
    std::vector<std::pair<wxEventType, wxPoint>> events;
};

TEST_F(LinkLabelTest, PointerInputOverTheLabelReachesTheParent) {
    MakeLabel();
    PointerLog parentLog;
    parentLog.Watch(panel);
    ASSERT_TRUE(ShowAndWait(frame));

    // From the parent's free area onto the label: the parent is not left.
    ASSERT_TRUE(MoveMouseTo(panel->ClientToScreen(wxPoint(40, 10))));
    const wxPoint overLabel = panel->ClientToScreen(wxPoint(150, 9));
    ASSERT_TRUE(MoveMouseTo(overLabel));
    // The motion over the label arrives at the parent in the parent's coordinates: (150, 9), not
    // the label's (70, 7).
    EXPECT_TRUE(RunEventsUntil([&] { return parentLog.Last(wxEVT_MOTION) == wxPoint(150, 9); }));
    ASSERT_TRUE(PressLeft());
    ASSERT_TRUE(ReleaseLeft());
    EXPECT_TRUE(RunEventsUntil([&] { return parentLog.Count(wxEVT_LEFT_UP) == 1; }));
    EXPECT_EQ(parentLog.Last(wxEVT_LEFT_DOWN), wxPoint(150, 9));
    EXPECT_EQ(parentLog.Count(wxEVT_LEFT_DOWN), 1);
    // Crossing from the panel onto the label must not count as leaving the panel.
    EXPECT_EQ(parentLog.Count(wxEVT_LEAVE_WINDOW), 0);

    // Leaving the frame is the parent's leave.
    ASSERT_TRUE(MoveMouseTo(wxPoint(700, 500)));
    // (700, 500) lies outside the frame, which spans 100 to 500 across and 100 to 160 down.
    EXPECT_TRUE(RunEventsUntil([&] { return parentLog.Count(wxEVT_LEAVE_WINDOW) == 1; }));
}

}  // namespace

namespace {

TEST_F(LinkLabelTest, AParentThatCapturesOnAPressOverTheLabelFollowsTheDrag) {
    MakeLabel();
    PointerLog parentLog;
    panel->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) { panel->CaptureMouse(); });
    panel->Bind(wxEVT_LEFT_UP, [&](wxMouseEvent&) {
        if (panel->HasCapture()) {
            panel->ReleaseMouse();
        }
    });
    // wxWidgets expects a window that captures the mouse to handle losing the capture, even with
    // an empty handler.
    panel->Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
    parentLog.Watch(panel);
    ASSERT_TRUE(ShowAndWait(frame));

    // The drag ends at (450, 90), outside the 400-by-60 panel, so motion and release arrive there
    // only because the panel holds the capture.
    ASSERT_TRUE(DragMouse(panel->ClientToScreen(wxPoint(150, 9)),
                          panel->ClientToScreen(wxPoint(450, 90)), 3));
    EXPECT_TRUE(RunEventsUntil([&] { return parentLog.Count(wxEVT_LEFT_UP) == 1; }));
    EXPECT_EQ(parentLog.Last(wxEVT_MOTION), wxPoint(450, 90));
    EXPECT_EQ(parentLog.Last(wxEVT_LEFT_UP), wxPoint(450, 90));
    // The release handler gave the capture back.
    EXPECT_FALSE(panel->HasCapture());
}

}  // namespace
