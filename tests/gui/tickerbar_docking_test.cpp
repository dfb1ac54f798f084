#include <gtest/gtest.h>

#include <X11/Xatom.h>

#include <algorithm>
#include <memory>
#include <string>

#include <wx/dialog.h>
#include <wx/fileconf.h>

#include "platform/gui/Docking.h"
#include "platform/gui/WindowPlacement.h"
#include "tests/gui/support/ProgramWindows.h"
#include "tests/gui/support/ScaledScreen.h"
#include "tests/gui/support/TickerBarKit.h"
#include "tests/gui/support/WindowManager.h"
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
        if (taskbar != nullptr) {
            DestroyAndWait(taskbar);
        } else if (RunningWindowManager().empty()) {
            RemoveRootProperty("_NET_WORKAREA");
        }
        TickerBarTest::TearDown();
    }
    // A taskbar along the bottom that reserves 30 pixels. A window manager takes its strip
    // out of the work area it publishes; without one, the test publishes that work area.
    void PublishWorkAreaAboveATaskbar() {
        if (RunningWindowManager().empty()) {
            SetRootCardinals("_NET_WORKAREA", {0, 0, 1024, 738});
            return;
        }
        // The window manager has let go of the windows of the case before, struts included.
        ASSERT_TRUE(WindowManagerCaughtUp());
        taskbar = new wxDialog(nullptr, wxID_ANY, "taskbar", wxPoint(0, 738), wxSize(1024, 30),
                               wxBORDER_NONE);
        ASSERT_TRUE(DockToEdge(taskbar, DockEdge::Bottom));
        taskbar->Show();
        ASSERT_TRUE(RunEventsUntil([] {
            const std::vector<long> area =
                WindowProperty32(DefaultRootWindow(XDisplay()), "_NET_WORKAREA", XA_CARDINAL);
            return area.size() >= 4 && area[3] == 738;
        }));
    }
    wxDialog* taskbar = nullptr;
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
    // Its line in the desktop's font fits within the frame's rows.
    const wxRect headline = slot->Headline()->GetRect();
    EXPECT_EQ(headline.x, 80);
    EXPECT_EQ(headline.width, 512 - 80 - 68 - 60 - 16);
    EXPECT_GE(headline.y, 1);
    EXPECT_LE(headline.GetBottom(), 20 - 2);
    EXPECT_EQ(slot->FindWindow(ID_BAR_CLOSE)->GetRect(), wxRect(512 - 17, 2, 15, 14));
    EXPECT_EQ(slot->FindWindow(ID_PREV_ITEM)->GetPosition(), wxPoint(80 + 288, 1));
    // Undecorated, it draws its own thin frame: the bottom row below the controls.
    EXPECT_TRUE(RunEventsUntil([&] {
        const wxImage shot = CaptureWindow(slot);
        return shot.GetRed(256, 19) == 149 && shot.GetGreen(256, 19) == 137 &&
               shot.GetBlue(256, 19) == 137;
    }));
    SaveScreenshot(slot, "tickerbar-floating");
}

TEST_F(TickerBarDockingTest, DockedAtAnEdgeItIsADockThatReservesItsStrip) {
    const struct {
        int edge;
        bool taskbar;
        wxRect bar;
        std::vector<long> strut;
    } cases[] = {
        // Made and docked without ever floating, the bar keeps its height of 18, and the
        // strut reserves that and two pixels more towards the rest of the screen.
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

// Holds on an unscaled desktop and on a scaled one alike, in the device pixels the screen
// has: floating at its stored place, or docked across the whole screen, reserving the strip
// it covers and two logical pixels more towards the rest of the screen, above a desktop
// panel too.
TEST_F(TickerBarDockingTest, AtEachPlacementItStandsOnTheScreenAsItsDevicePixelsSay) {
    const int scale = DisplayScale();
    const wxSize screen = ScreenInDevicePixels();
    // Made and docked without ever floating, the bar keeps its height of 18.
    const int docked = 18 * scale;
    const int strip = docked + 2 * scale;
    const int panel = 48;
    const long last = screen.x - 1;
    // At (200, 0), half the screen's width as the toolkit counts it, 20 high.
    const wxRect floating(200 * scale, 0, screen.x / scale / 2 * scale, 20 * scale);
    const struct {
        int edge;
        int panel;  // a desktop panel along the bottom, as high as this; none when 0
        const char* name;
        wxRect shown;
        std::vector<long> strut;
    } rows[] = {
        {EDGE_FLOATING, 0, "floating", floating, {}},
        {EDGE_TOP,
         0,
         "top",
         wxRect(0, 0, screen.x, docked),
         {0, 0, strip, 0, 0, 0, 0, 0, 0, last, 0, 0}},
        {EDGE_BOTTOM,
         panel,
         "bottom",
         wxRect(0, screen.y - panel - docked, screen.x, docked),
         {0, 0, 0, panel + strip, 0, 0, 0, 0, 0, 0, 0, last}},
        // A panel of odd height ends between two logical pixels of a scaled desktop: the bar
        // stands against it all the same.
        {EDGE_BOTTOM,
         panel - 1,
         "bottom-odd-panel",
         wxRect(0, screen.y - (panel - 1) - docked, screen.x, docked),
         {0, 0, 0, panel - 1 + strip, 0, 0, 0, 0, 0, 0, 0, last}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(WindowManagerCaughtUp());
        std::unique_ptr<StandInPanel> desktopPanel;
        if (row.panel > 0) {
            desktopPanel = std::make_unique<StandInPanel>(row.panel);
            ASSERT_TRUE(RunEventsUntil([&] { return desktopPanel->Reserved(); }));
        }
        WriteNumber("brolavekpasek/krawedz", row.edge);
        MakeBar();
        ASSERT_TRUE(ShowBar());
        EXPECT_TRUE(RunEventsUntil([&] { return DeviceRect(slot) == row.shown; }))
            << DeviceRect(slot).x << "," << DeviceRect(slot).y << " " << DeviceRect(slot).width
            << "x" << DeviceRect(slot).height;
        EXPECT_EQ(Strut(), row.strut);
        if (row.edge != EDGE_FLOATING) {
            // Laid out for the screen's width: the headline fills what the buttons leave.
            EXPECT_EQ(slot->Headline()->GetSize().x, screen.x / scale - 224);
        }
        SaveScreenshot(slot, std::string("tickerbar-placed-") + row.name);

        TickerBar* bar = slot;
        bar->Close(true);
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
    // The docked size, which a busy window manager may still report once the bar has asked
    // for its floating one, is neither asked for again nor stored.
    EXPECT_TRUE(RunEventsUntil([&] {
        return slot->ClientToScreen(wxPoint(0, 0)) == wxPoint(40, 500) &&
               slot->GetRect() == wxRect(40, 500, 600, 20);
    })) << slot->GetRect().x
        << "," << slot->GetRect().y << " " << slot->GetRect().width;
    EXPECT_EQ(ReadNumber("brolavekpasek/size.x", 0), 600);
    EXPECT_TRUE(slot->IsShown());
    // Above other windows again, as the window manager has it.
    EXPECT_TRUE(RunEventsUntil([&] {
        const std::vector<std::string> state = WindowAtomNames(slot, "_NET_WM_STATE");
        return std::find(state.begin(), state.end(), "_NET_WM_STATE_ABOVE") != state.end();
    }));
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
    // Shared with the handler, which may hear a size after the test.
    auto sized = std::make_shared<bool>(false);
    slot->Bind(wxEVT_SIZE, [sized](wxSizeEvent& event) {
        *sized = *sized || event.GetSize() == wxSize(300, 18);
        event.Skip();
    });
    slot->SetSize(300, 18);
    // The size event has reached the bar, and whatever the bar did with it is done.
    ASSERT_TRUE(RunEventsUntil([sized] { return *sized; }));
    ASSERT_TRUE(PendingEventsHandled());
    EXPECT_EQ(ReadNumber("brolavekpasek/size.x", -1), -1);
    EXPECT_EQ(ReadNumber("brolavekpasek/size.y", -1), -1);
}

TEST_F(TickerBarDockingTest, TheGripWidensAFloatingBar) {
    MakeBar();
    ASSERT_TRUE(ShowBar());
    const wxPoint grip = Grip()->ClientToScreen(wxPoint(1, 9));
    ASSERT_TRUE(DragMouse(grip, grip + wxSize(100, 0), 4));
    EXPECT_TRUE(RunEventsUntil([&] { return slot->GetSize() == wxSize(612, 20); }));
    EXPECT_TRUE(RunEventsUntil([&] { return ReadNumber("brolavekpasek/size.x", -1) == 612; }));
    // And on disk soon after, as the main window's place is: a crash or a kill then loses
    // nothing.
    EXPECT_TRUE(RunEventsUntil([&] {
        wxFileConfig disk(wxEmptyString, wxEmptyString, wxString::FromUTF8(home.ConfigFile()),
                          wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        return disk.ReadLong("brolavekpasek/size.x", -1) == 612;
    }));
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

TEST(StoredGeometry, AnyNumbersGiveAWindowOnTheScreen) {
    const long huge = 2147483647L;
    const struct {
        long x, y, width, height;
        wxRect fitted;
    } rows[] = {
        {huge, huge, huge, huge, wxRect(0, 0, 1024, 768)},
        {huge, huge, 400, 20, wxRect(624, 748, 400, 20)},
        {-huge - 1, -5, 400, 20, wxRect(0, 0, 400, 20)},
        {99999999999L, 10, 500, 20, wxRect(524, 10, 500, 20)},
        {30, 40, -7, 0, wxRect(30, 40, 330, 20)},
        {1000, 760, 1, 1, wxRect(694, 748, 330, 20)},
        {200, 0, 512, 20, wxRect(200, 0, 512, 20)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.x);
        EXPECT_EQ(FittedToScreen(row.x, row.y, row.width, row.height, wxSize(330, 20)), row.fitted);
    }
    EXPECT_EQ(KeptOnScreen(wxPoint(2147483647, 2147483647), wxSize(300, 20)), wxPoint(724, 748));
}

// A floating bar keeps within what panels leave free: below a top panel 28 high, above a
// bottom one 40 high and right of a side one 48 wide.
TEST(StoredGeometry, IsKeptWithinTheFreeArea) {
    const wxRect area(48, 28, 1024 - 48, 768 - 28 - 40);
    const struct {
        long x, y, width;
        wxRect fitted;
    } rows[] = {
        {200, 0, 512, wxRect(200, 28, 512, 20)},    {0, 300, 512, wxRect(48, 300, 512, 20)},
        {900, 760, 512, wxRect(512, 708, 512, 20)}, {200, 100, 5000, wxRect(48, 100, 976, 20)},
        {300, 50, 700, wxRect(300, 50, 700, 20)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.x) + "," + std::to_string(row.y));
        EXPECT_EQ(FittedWithin(area, row.x, row.y, row.width, 20, wxSize(330, 20)), row.fitted);
    }
}

TEST_F(TickerBarDockingTest, StoredGeometryFarOffTheScreenIsBroughtOntoIt) {
    WriteNumber("brolavekpasek/pos.x", 2147483647L);
    WriteNumber("brolavekpasek/pos.y", 2147483647L);
    WriteNumber("brolavekpasek/size.x", 2147483647L);
    MakeBar();
    EXPECT_LE(slot->GetSize().x, 1024);
    ASSERT_TRUE(ShowBar());
    EXPECT_EQ(slot->GetRect(), wxRect(0, 748, 1024, 20));
    EXPECT_TRUE(
        RunEventsUntil([&] { return slot->ClientToScreen(wxPoint(0, 0)) == wxPoint(0, 748); }));
}
