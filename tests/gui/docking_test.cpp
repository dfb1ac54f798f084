#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/frame.h>

#include "platform/gui/Docking.h"
#include "platform/gui/WindowFrame.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/ProgramWindows.h"
#include "tests/gui/support/ScaledScreen.h"
#include "tests/gui/support/WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace {

// The examples of a 1024 x 768 screen with a taskbar reserving the bottom 30 pixels.
TEST(DockPlacement, BottomEdgeAboveATaskbar) {
    DockPlacement p = PlaceDockedBar(DockEdge::Bottom, ScreenRect{0, 0, 1024, 738}, 20, 1, 2);
    EXPECT_EQ(p.bar, (ScreenRect{0, 718, 1024, 738}));
    // The strip reserved reaches the gap past the bar, on the side of the rest of the
    // screen.
    EXPECT_EQ(p.reserved, (ScreenRect{0, 716, 1024, 738}));
}

TEST(DockPlacement, TopEdgeOfAFreeScreen) {
    DockPlacement p = PlaceDockedBar(DockEdge::Top, ScreenRect{0, 0, 1024, 768}, 20, 1, 2);
    EXPECT_EQ(p.bar, (ScreenRect{0, 0, 1024, 20}));
    EXPECT_EQ(p.reserved, (ScreenRect{0, 0, 1024, 22}));
}

TEST(DockPlacement, KeepsTheBarsOwnHeightAndTheFreeAreasSides) {
    // A bar that never floated is 18 high; a panel on the left and one at the top.
    DockPlacement p = PlaceDockedBar(DockEdge::Top, ScreenRect{48, 24, 1024, 768}, 18, 1);
    EXPECT_EQ(p.bar, (ScreenRect{48, 24, 1024, 42}));
    // Without a gap, the strip reserved is exactly the bar.
    EXPECT_EQ(p.reserved, p.bar);
}

// On a scaled desktop the free area and the reservation count device pixels, the bar's
// place logical ones: the bar lies within the free area, flush against its edge to the
// device pixel, the toolkit counting it at the logical pixel its top lies in; the
// reservation is what it covers and a gap of two logical pixels more towards the rest of
// the screen.
TEST(DockPlacement, OnAScaledDesktopTheBarIsPlacedInLogicalAndReservesDevicePixels) {
    const struct {
        DockEdge edge;
        ScreenRect freeArea;
        ScreenRect bar;
        ScreenRect device;
        ScreenRect reserved;
    } rows[] = {
        // 2560 x 1440 above a panel of 48: the bar 18 high, 36 on the screen.
        {DockEdge::Bottom,
         {0, 0, 2560, 1392},
         {0, 678, 1280, 696},
         {0, 1356, 2560, 1392},
         {0, 1352, 2560, 1392}},
        {DockEdge::Top, {0, 0, 2560, 1392}, {0, 0, 1280, 18}, {0, 0, 2560, 36}, {0, 0, 2560, 40}},
        // Panels of odd heights (Xfce's of 27 at scale 2): the bar stands against them,
        // with no gap of a device pixel between.
        {DockEdge::Top,
         {0, 47, 2560, 1440},
         {0, 23, 1280, 41},
         {0, 47, 2560, 83},
         {0, 47, 2560, 87}},
        {DockEdge::Top,
         {0, 27, 2560, 1440},
         {0, 13, 1280, 31},
         {0, 27, 2560, 63},
         {0, 27, 2560, 67}},
        {DockEdge::Bottom,
         {0, 0, 2560, 1393},
         {0, 678, 1280, 696},
         {0, 1357, 2560, 1393},
         {0, 1353, 2560, 1393}},
        // A side panel of odd width: the bar begins at the next logical pixel.
        {DockEdge::Bottom,
         {33, 0, 2560, 1440},
         {17, 702, 1280, 720},
         {34, 1404, 2560, 1440},
         {34, 1400, 2560, 1440}},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        const auto& row = rows[i];
        const DockPlacement p = PlaceDockedBar(row.edge, row.freeArea, 18, 2, 2);
        EXPECT_EQ(p.bar, row.bar);
        EXPECT_EQ(p.device, row.device);
        EXPECT_EQ(p.reserved, row.reserved);
    }
}

TEST(DockPlacement, StrutsCountFromTheScreenEdge) {
    const std::array<long, 12> bottom =
        StrutFor(DockEdge::Bottom, ScreenRect{0, 716, 1024, 738}, 768);
    EXPECT_EQ(bottom, (std::array<long, 12>{0, 0, 0, 52, 0, 0, 0, 0, 0, 0, 0, 1023}));
    const std::array<long, 12> top = StrutFor(DockEdge::Top, ScreenRect{48, 24, 1024, 44}, 768);
    EXPECT_EQ(top, (std::array<long, 12>{0, 0, 44, 0, 0, 0, 0, 0, 48, 1023, 0, 0}));
}

// The X side, read back from the server.
class DockingTest : public testing::Test {
  protected:
    static inline const wxSize kBarSize{450, 20};

    void SetUp() override {
        // What the window manager publishes for the test before's windows is in place
        // before this test publishes its own.
        ASSERT_TRUE(WindowManagerCaughtUp());
        display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
        // Undecorated, as the ticker bar is: a window manager's frame is no part of it.
        bar = new wxDialog(nullptr, wxID_ANY, "bar", wxPoint(200, 0), kBarSize,
                           wxBORDER_SIMPLE | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR);
        // Kept from the frame xfwm4 guesses for it, as the ticker bar is: else the frame
        // comes off its height, and it docks a line high.
        SizeWithoutFrame(bar);
    }
    void TearDown() override {
        DestroyAndWait(bar);
        RemoveRootProperty("_NET_WORKAREA");
    }
    // A dialog is not placed where it was created until it is moved (without a window
    // manager), so only its mapping is waited for, and its size: on a loaded machine the
    // toolkit may first report a passing one, which docking would take as the bar's height.
    bool ShowBar() {
        bar->Show();
        return RunEventsUntil([&] { return bar->IsShownOnScreen() && bar->GetSize() == kBarSize; });
    }
    ::Atom AtomOf(const char* name) const { return XInternAtom(display, name, False); }
    Window BarWindow() const { return GDK_WINDOW_XID(gtk_widget_get_window(bar->GetHandle())); }

    // What a window manager publishes: the work area of each of two desktops. A running
    // window manager publishes its own after every change of a strut: it has done so
    // before the test's takes its place.
    void PublishWorkArea(long x, long y, long w, long h) {
        EXPECT_TRUE(WindowManagerCaughtUp());
        SetRootCardinals("_NET_WORKAREA", {x, y, w, h, 0, 0, 1024, 768});
    }
    std::vector<long> Property(const char* name, ::Atom type) const {
        XSync(display, False);
        return WindowProperty32(BarWindow(), name, type);
    }
    std::vector<long> Strut() const { return Property("_NET_WM_STRUT_PARTIAL", XA_CARDINAL); }
    long WindowType() const {
        std::vector<long> type = Property("_NET_WM_WINDOW_TYPE", XA_ATOM);
        return type.empty() ? 0 : type[0];
    }

    Display* display = nullptr;
    wxDialog* bar = nullptr;
};

TEST_F(DockingTest, DockedAtTheBottomAboveATaskbar) {
    PublishWorkArea(0, 0, 1024, 738);
    ASSERT_TRUE(ShowBar());
    ASSERT_TRUE(DockToEdge(bar, DockEdge::Bottom));
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(bar->GetRect(), wxRect(0, 718, 1024, 20));
    EXPECT_EQ(WindowType(), static_cast<long>(AtomOf("_NET_WM_WINDOW_TYPE_DOCK")));
    EXPECT_EQ(Strut(), (std::vector<long>{0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0, 1023}));
    EXPECT_EQ(Property("_NET_WM_STRUT", XA_CARDINAL), (std::vector<long>{0, 0, 0, 50}));
    EXPECT_TRUE(RunEventsUntil([&] { return bar->GetScreenPosition() == wxPoint(0, 718); }));
}

TEST_F(DockingTest, UndockingRemovesTheReservationAndTheDockType) {
    ASSERT_TRUE(ShowBar());
    const long typeBefore = WindowType();
    ASSERT_NE(typeBefore, static_cast<long>(AtomOf("_NET_WM_WINDOW_TYPE_DOCK")));
    ASSERT_TRUE(DockToEdge(bar, DockEdge::Top));
    // Without a window manager the whole screen is free.
    EXPECT_EQ(bar->GetRect(), wxRect(0, 0, 1024, 20));
    EXPECT_EQ(Strut(), (std::vector<long>{0, 0, 20, 0, 0, 0, 0, 0, 0, 1023, 0, 0}));

    Undock(bar);
    EXPECT_TRUE(Strut().empty());
    EXPECT_TRUE(Property("_NET_WM_STRUT", XA_CARDINAL).empty());
    EXPECT_EQ(WindowType(), typeBefore);
    EXPECT_TRUE(bar->IsShown());
}

TEST_F(DockingTest, DockingAgainIgnoresTheWindowsOwnStrip) {
    ASSERT_TRUE(ShowBar());
    ASSERT_TRUE(DockToEdge(bar, DockEdge::Top));
    // A window manager takes the bar's strip out of the work area...
    PublishWorkArea(0, 20, 1024, 748);
    // ...and docking again at the same place must not push the bar below its own strip.
    ASSERT_TRUE(DockToEdge(bar, DockEdge::Top));
    EXPECT_EQ(bar->GetRect(), wxRect(0, 0, 1024, 20));
    EXPECT_EQ(Strut()[2], 20);

    // Another panel that reserves more is respected.
    PublishWorkArea(0, 30, 1024, 738);
    ASSERT_TRUE(DockToEdge(bar, DockEdge::Top));
    EXPECT_EQ(bar->GetRect(), wxRect(0, 30, 1024, 20));
}

TEST_F(DockingTest, AHiddenBarStaysHiddenAndMovingEdgesReservesTheNewOne) {
    ASSERT_TRUE(DockToEdge(bar, DockEdge::Top));
    EXPECT_FALSE(bar->IsShown());
    ASSERT_TRUE(DockToEdge(bar, DockEdge::Bottom));
    EXPECT_EQ(bar->GetRect(), wxRect(0, 748, 1024, 20));
    EXPECT_EQ(Strut(), (std::vector<long>{0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 1023}));
    EXPECT_FALSE(bar->IsShown());
}

std::string Describe(const wxRect& rect) {
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
           std::to_string(rect.width) + "x" + std::to_string(rect.height);
}

// Holds on an unscaled desktop and on a scaled one alike: the bar's place, its strut and the
// work area the window manager makes of it, all in device pixels. The strip reaches a gap
// of two logical pixels past the bar towards the rest of the screen.
TEST_F(DockingTest, ADockedBarSpansTheScreenAndReservesTheDevicePixelsItCovers) {
    const wxSize screen = ScreenInDevicePixels();
    const int high = kBarSize.y * DisplayScale();
    const int strip = high + 2 * DisplayScale();
    const int panel = 48;
    const long last = screen.x - 1;
    const struct {
        DockEdge edge;
        int panel;  // a desktop panel along the bottom, as high as this; none when 0
        wxRect shown;
        std::vector<long> strut;
        wxRect workArea;
    } rows[] = {
        {DockEdge::Top,
         0,
         wxRect(0, 0, screen.x, high),
         {0, 0, strip, 0, 0, 0, 0, 0, 0, last, 0, 0},
         wxRect(0, strip, screen.x, screen.y - strip)},
        {DockEdge::Bottom,
         0,
         wxRect(0, screen.y - high, screen.x, high),
         {0, 0, 0, strip, 0, 0, 0, 0, 0, 0, 0, last},
         wxRect(0, 0, screen.x, screen.y - strip)},
        {DockEdge::Bottom,
         panel,
         wxRect(0, screen.y - panel - high, screen.x, high),
         {0, 0, 0, panel + strip, 0, 0, 0, 0, 0, 0, 0, last},
         wxRect(0, 0, screen.x, screen.y - panel - strip)},
        {DockEdge::Top,
         panel,
         wxRect(0, 0, screen.x, high),
         {0, 0, strip, 0, 0, 0, 0, 0, 0, last, 0, 0},
         wxRect(0, strip, screen.x, screen.y - panel - strip)},
    };
    ASSERT_TRUE(ShowBar());
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.edge == DockEdge::Top ? "top" : "bottom") +
                     (row.panel > 0 ? " above a panel" : ""));
        // The window manager has let go of the strip of the row before.
        ASSERT_TRUE(WindowManagerCaughtUp());
        std::unique_ptr<StandInPanel> desktopPanel;
        if (row.panel > 0) {
            desktopPanel = std::make_unique<StandInPanel>(row.panel);
            ASSERT_TRUE(RunEventsUntil([&] { return desktopPanel->Reserved(); }));
        }
        ASSERT_TRUE(DockToEdge(bar, row.edge, 2));
        EXPECT_TRUE(RunEventsUntil([&] { return DeviceRect(bar) == row.shown; }))
            << Describe(DeviceRect(bar));
        EXPECT_EQ(Strut(), row.strut);
        // A maximised window gets the rest of the screen, up to the bar's edge.
        EXPECT_TRUE(RunEventsUntil([&] { return PublishedWorkArea() == row.workArea; }))
            << Describe(PublishedWorkArea());
        Undock(bar);
    }
}

TEST_F(DockingTest, FreeAreaFollowsTheCurrentDesktop) {
    PublishWorkArea(0, 0, 1024, 738);
    SetRootCardinals("_NET_CURRENT_DESKTOP", {1});
    EXPECT_EQ(FreeScreenArea(bar), (ScreenRect{0, 0, 1024, 768}));
    RemoveRootProperty("_NET_CURRENT_DESKTOP");
    EXPECT_EQ(FreeScreenArea(bar), (ScreenRect{0, 0, 1024, 738}));
}

}  // namespace
