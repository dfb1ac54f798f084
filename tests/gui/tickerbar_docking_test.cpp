#include <gtest/gtest.h>

#include "tests/gui/support/ProgramWindows.h"
#include "tests/gui/support/TickerBarKit.h"
#include "ui/Ids.h"
#include "ui/ResizeGrip.h"

namespace {

const std::vector<std::string> kDockType{"_NET_WM_WINDOW_TYPE_DOCK"};

class TickerBarDockingTest : public TickerBarTest {
  protected:
    void SetUp() override {
        TickerBarTest::SetUp();
        AddChannel("Kraj", {"Jedna", "Druga"});
        PointCursorAt(0, 0);
    }
    void TearDown() override {
        RemoveRootProperty("_NET_WORKAREA");
        TickerBarTest::TearDown();
    }
    // What a window manager with a taskbar along the bottom publishes.
    void PublishWorkAreaAboveATaskbar() { SetRootCardinals("_NET_WORKAREA", {0, 0, 1024, 738}); }
    std::vector<long> Strut() const { return WindowCardinals(slot, "_NET_WM_STRUT_PARTIAL"); }
    std::vector<std::string> WindowType() const {
        return WindowAtomNames(slot, "_NET_WM_WINDOW_TYPE");
    }
    ResizeGrip* Grip() const {
        for (wxWindow* child : slot->GetChildren()) {
            if (auto* grip = dynamic_cast<ResizeGrip*>(child)) {
                return grip;
            }
        }
        return nullptr;
    }
    bool OnTop() const { return (slot->GetWindowStyleFlag() & wxSTAY_ON_TOP) != 0; }
};

TEST_F(TickerBarDockingTest, FloatsWhereNothingStoredPutsIt) {
    MakeBar();
    ASSERT_TRUE(ShowBar());
    EXPECT_EQ(slot->GetRect(), wxRect(200, 0, 512, 20));
    EXPECT_EQ(slot->ClientToScreen(wxPoint(0, 0)), wxPoint(200, 0));
    EXPECT_TRUE(OnTop());
    EXPECT_TRUE(Grip()->IsShown());
    EXPECT_EQ(Grip()->GetRect(), wxRect(510, 0, 2, 18));
    EXPECT_TRUE(Strut().empty());
    EXPECT_NE(WindowType(), kDockType);
    // Laid out for its width: the headline fills what the buttons leave.
    EXPECT_EQ(slot->Headline()->GetRect(), wxRect(80, 2, 512 - 80 - 68 - 60 - 16, 16));
    EXPECT_EQ(slot->FindWindow(ID_BAR_CLOSE)->GetRect(), wxRect(512 - 17, 2, 15, 14));
    EXPECT_EQ(slot->FindWindow(ID_PREV_ITEM)->GetPosition(), wxPoint(80 + 288, 1));
    SaveScreenshot(slot, "tickerbar-floating");
}

TEST_F(TickerBarDockingTest, DockedAtAnEdgeItIsADockThatReservesItsStrip) {
    const struct {
        int edge;
        bool taskbar;
        wxRect bar;
        std::vector<long> strut;
    } cases[] = {
        // Made and docked without ever floating, the bar keeps its height of 18.
        {EDGE_TOP, false, wxRect(0, 0, 1024, 18), {0, 0, 20, 0, 0, 0, 0, 0, 0, 1023, 0, 0}},
        {EDGE_BOTTOM, false, wxRect(0, 750, 1024, 18), {0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 1023}},
        // Above a taskbar that reserves the bottom 30 pixels.
        {EDGE_BOTTOM, true, wxRect(0, 720, 1024, 18), {0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0, 1023}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bar.y);
        if (c.taskbar) {
            PublishWorkAreaAboveATaskbar();
        }
        WriteNumber("brolavekpasek/krawedz", c.edge);
        MakeBar();
        ASSERT_TRUE(ShowBar());
        EXPECT_EQ(slot->GetRect(), c.bar);
        EXPECT_EQ(WindowType(), kDockType);
        EXPECT_EQ(Strut(), c.strut);
        EXPECT_FALSE(OnTop());
        EXPECT_FALSE(Grip()->IsShown());
        EXPECT_EQ(slot->Headline()->GetSize().x, 1024 - 224);

        // Hidden, it frees the strip; shown again, it takes it again.
        slot->ShowBar(false);
        EXPECT_FALSE(slot->IsShown());
        EXPECT_TRUE(Strut().empty());
        EXPECT_NE(WindowType(), kDockType);
        EXPECT_TRUE(OnTop());
        ASSERT_TRUE(ShowBar());
        EXPECT_EQ(Strut(), c.strut);
        EXPECT_EQ(WindowType(), kDockType);

        // Closing a shown docked bar frees its strip too.
        TickerBar* bar = slot;
        bar->Close(true);
        EXPECT_TRUE(WindowCardinals(bar, "_NET_WM_STRUT_PARTIAL").empty());
        EXPECT_EQ(slot, nullptr);
        EXPECT_TRUE(RunEventsUntil([&] { return !wxTopLevelWindows.Find(bar); }));
    }
}

TEST_F(TickerBarDockingTest, ADockedBarSetToFloatGetsItsFloatingGeometryBack) {
    WriteNumber("brolavekpasek/krawedz", EDGE_BOTTOM);
    MakeBar();
    ASSERT_TRUE(ShowBar());
    ASSERT_EQ(WindowType(), kDockType);

    // What the settings view does when "ruchomy" is saved for a shown docked bar.
    WriteNumber("brolavekpasek/krawedz", EDGE_FLOATING);
    WriteNumber("brolavekpasek/pos.x", 40);
    WriteNumber("brolavekpasek/pos.y", 500);
    WriteNumber("brolavekpasek/size.x", 600);
    slot->Dock(EDGE_FLOATING);
    EXPECT_TRUE(Strut().empty());
    EXPECT_NE(WindowType(), kDockType);
    EXPECT_TRUE(OnTop());
    EXPECT_TRUE(Grip()->IsShown());
    slot->ApplySettings();
    EXPECT_EQ(slot->GetRect(), wxRect(40, 500, 600, 20));
    EXPECT_TRUE(
        RunEventsUntil([&] { return slot->ClientToScreen(wxPoint(0, 0)) == wxPoint(40, 500); }));
    EXPECT_TRUE(slot->IsShown());
}

TEST_F(TickerBarDockingTest, APlacementThatIsNoEdgeFloats) {
    WriteNumber("brolavekpasek/krawedz", 7);
    MakeBar();
    ASSERT_TRUE(ShowBar());
    EXPECT_EQ(slot->GetRect(), wxRect(200, 0, 512, 20));
    EXPECT_TRUE(Strut().empty());
    EXPECT_TRUE(Grip()->IsShown());
}

TEST_F(TickerBarDockingTest, AFloatingBarKeepsItsMinimumWidthAndHeightAndStoresItsWidth) {
    MakeBar();
    ASSERT_TRUE(ShowBar());
    slot->SetSize(200, 60);
    EXPECT_TRUE(RunEventsUntil([&] { return slot->GetSize() == wxSize(330, 20); }));
    EXPECT_EQ(ReadNumber("brolavekpasek/size.x", -1), 330);
    EXPECT_EQ(ReadNumber("brolavekpasek/size.y", -1), 20);
    EXPECT_EQ(slot->FindWindow(ID_BAR_CLOSE)->GetPosition(), wxPoint(330 - 17, 2));

    slot->SetSize(700, 20);
    EXPECT_TRUE(RunEventsUntil([&] { return ReadNumber("brolavekpasek/size.x", -1) == 700; }));
    EXPECT_EQ(Grip()->GetPosition(), wxPoint(698, 0));
}

TEST_F(TickerBarDockingTest, ADockedBarIgnoresSizeEvents) {
    WriteNumber("brolavekpasek/krawedz", EDGE_TOP);
    MakeBar();
    ASSERT_TRUE(ShowBar());
    slot->SetSize(300, 18);
    RunEventsFor(100);
    EXPECT_EQ(slot->GetSize(), wxSize(300, 18));
    EXPECT_EQ(ReadNumber("brolavekpasek/size.x", -1), -1);
}

TEST_F(TickerBarDockingTest, TheGripWidensAFloatingBar) {
    MakeBar();
    ASSERT_TRUE(ShowBar());
    const wxPoint grip = Grip()->ClientToScreen(wxPoint(1, 9));
    ASSERT_TRUE(DragMouse(grip, grip + wxSize(100, 0), 4));
    EXPECT_TRUE(RunEventsUntil([&] { return slot->GetSize() == wxSize(612, 20); }));
    EXPECT_TRUE(RunEventsUntil([&] { return ReadNumber("brolavekpasek/size.x", -1) == 612; }));
}

TEST_F(TickerBarDockingTest, TheBackgroundTakesTheLowEightBitsOfTheStoredColour) {
    WriteNumber("brolavekpasek/kolorbg.R", 256 + 10);
    WriteNumber("brolavekpasek/kolorbg.G", 511);
    WriteNumber("brolavekpasek/kolorbg.B", 128);
    MakeBar();
    ASSERT_TRUE(ShowBar());
    EXPECT_EQ(slot->GetBackgroundColour(), wxColour(10, 255, 128));
}

}  // namespace
