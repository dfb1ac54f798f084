// The screen changes its size under the running program (a laptop docked or undocked, a
// projector, a virtual machine's window resized): its windows stay where the user can see
// them. The binary runs on a nested X server that RandR resizes (support/resizable-screen.sh),
// under the window manager its CTest entry names, at scale 1 or 2.
#include <gtest/gtest.h>

#include <X11/Xatom.h>

#include <string>
#include <vector>

#include <wx/settings.h>
#include <wx/utils.h>

#include "app/ConfigKeys.h"
#include "feeds/Channel.h"
#include "feeds/Cp1250.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/ProgramWindows.h"
#include "tests/gui/support/RunningProgram.h"
#include "tests/gui/support/ScaledScreen.h"
#include "tests/gui/support/WindowManager.h"
#include "ui/Ids.h"
#include "ui/LinkLabel.h"
#include "ui/MainFrame.h"
#include "ui/PopupFrame.h"
#include "ui/TickerBar.h"

wxApp* CreateGuiTestApp() {
    return new ProgramUnderTest;
}

namespace {

std::string SizeText(const wxSize& size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

std::string RectText(const wxRect& rect) {
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + " " + SizeText(rect.GetSize());
}

// The screen each test starts on, and the sizes it goes through, in device pixels: first
// smaller, then larger than the one before. All are sizes the nested server offers (mutter
// sets the largest of them as it starts).
wxSize StartSize() {
    return DisplayScale() == 2 ? wxSize(1600, 1200) : wxSize(1280, 960);
}

std::vector<wxSize> ScreenSizes() {
    if (DisplayScale() == 2) {
        return {wxSize(1280, 960), wxSize(1600, 1200)};
    }
    return {wxSize(1024, 768), wxSize(1280, 1024)};
}

// Whether the window manager has taken in the screen's size: the size of the desktop it
// publishes is the screen's, and its work area lies within the screen (mutter publishes the
// two at different moments). Always without one.
bool WindowManagerHasTheScreen() {
    const std::vector<long> geometry =
        WindowProperty32(DefaultRootWindow(XDisplay()), "_NET_DESKTOP_GEOMETRY", XA_CARDINAL);
    const wxRect screen(wxPoint(0, 0), ScreenInDevicePixels());
    const wxRect area = PublishedWorkArea();
    return (geometry.size() < 2 || wxSize(geometry[0], geometry[1]) == screen.GetSize()) &&
           (area.IsEmpty() || screen.Contains(area));
}

// How far the work area stands from each edge of the screen, in device pixels: the panels
// the desktop has (Xfce's), which keep their thickness when the screen changes.
struct Insets {
    int top = 0;
    int bottom = 0;
};

Insets PanelInsets() {
    const wxRect area = PublishedWorkArea();
    if (area.IsEmpty()) {
        return {};
    }
    return {area.y, ScreenInDevicePixels().y - area.GetBottom() - 1};
}

class ScreenChangeTest : public testing::Test {
  protected:
    void SetUp() override {
        // Whatever a test before left (or a window manager set as it started), every test
        // starts on the same screen, and with the desktop's panels measured there.
        ASSERT_TRUE(RunEventsUntil(WindowManagerHasTheScreen));
        ASSERT_TRUE(ChangeScreenTo(startSize));
        ASSERT_TRUE(RunEventsUntil(WindowManagerHasTheScreen));
        ASSERT_TRUE(WindowManagerCaughtUp());
        panels = PanelInsets();
    }
    void TearDown() override { program.Stop(); }

    // Asks the X server for the new size, as xrandr does for a user, and waits until the
    // toolkit has it.
    static bool ChangeScreenTo(const wxSize& size) {
        if (ScreenInDevicePixels() == size) {
            return true;
        }
        const std::string command = "xrandr -s " + SizeText(size);
        if (wxExecute(command, wxEXEC_SYNC | wxEXEC_NOEVENTS) != 0) {
            ADD_FAILURE() << command << " failed";
            return false;
        }
        return RunEventsUntil([&] {
            return ScreenInDevicePixels() == size &&
                   wxSystemSettings::GetMetric(wxSYS_SCREEN_X) * DisplayScale() == size.x;
        });
    }

    TickerBar* Bar() const { return program.App().tickerBar; }
    std::vector<long> Strut() const { return WindowCardinals(Bar(), "_NET_WM_STRUT_PARTIAL"); }
    // Shows a headline of Polish letters on the bar, for its picture: a channel of one
    // item, of the test's own, that no refresh replaces.
    bool ShowPolishHeadline() {
        const wxString text = wxString::FromUTF8("Zażółć gęślą jaźń");
        ChannelList& list = program.Channels();
        if (polishChannel < 0) {
            auto channel =
                std::make_shared<Channel>("http://example.org/polskie", "", CHANNEL_USER);
            channel->title = ToCp1250("Polskie", TextEncoding::Utf8);
            channel->items.emplace_back(ToCp1250(text.utf8_string(), TextEncoding::Utf8),
                                        "http://example.org/polskie/0", "", "", "", "", "",
                                        ITEM_SEEN);
            list.channels.push_back(channel);
            polishChannel = static_cast<int>(list.channels.size()) - 1;
        }
        Bar()->ShowItem(polishChannel, 0);
        if (!RunEventsUntil([&] { return Bar()->Headline()->GetLabelText().Contains(text); })) {
            return false;
        }
        // On the screen, in the red of a new item, before its picture is taken: a
        // compositing window manager shows what was drawn a moment later.
        return RunEventsUntil([&] { return RedPixels(Bar()->Headline()) > 0; });
    }
    std::string ShotName(const char* what) const {
        return std::string("screenchange-") + what + "-" + SizeText(ScreenInDevicePixels());
    }

    const wxSize startSize = StartSize();
    Insets panels;
    RunningProgram program;
    int polishChannel = -1;
};

// Docked at either edge, the bar docks again along that edge at the new width with its strip,
// beside the desktop's own panels, whether the screen shrinks or grows.
TEST_F(ScreenChangeTest, ADockedBarDocksAgainAtItsEdgeAcrossTheNewScreen) {
    const int scale = DisplayScale();
    for (const int edge : {EDGE_BOTTOM, EDGE_TOP}) {
        SCOPED_TRACE(std::string(edge == EDGE_TOP ? "top" : "bottom") + ", panels " +
                     std::to_string(panels.top) + " and " + std::to_string(panels.bottom));
        ASSERT_TRUE(ChangeScreenTo(startSize));
        program.Configure(std::string(Key::TickerBarWindow) + Key::Edge, edge);
        ASSERT_TRUE(program.Start());
        ASSERT_TRUE(program.App().ShowTickerBar());
        const int height = 18 * scale;
        const int strip = height + 2 * scale;
        ASSERT_TRUE(RunEventsUntil([&] {
            return DeviceRect(Bar()).width == startSize.x && DeviceRect(Bar()).height == height;
        })) << RectText(DeviceRect(Bar()));

        for (const wxSize& screen : ScreenSizes()) {
            SCOPED_TRACE(SizeText(screen));
            ASSERT_TRUE(ChangeScreenTo(screen));
            const long last = screen.x - 1;
            const wxRect expected =
                edge == EDGE_TOP ? wxRect(0, panels.top, screen.x, height)
                                 : wxRect(0, screen.y - panels.bottom - height, screen.x, height);
            const std::vector<long> strut =
                edge == EDGE_TOP
                    ? std::vector<long>{0, 0, panels.top + strip, 0, 0, 0, 0, 0, 0, last, 0, 0}
                    : std::vector<long>{0, 0, 0, panels.bottom + strip, 0, 0, 0, 0, 0, 0, 0, last};
            EXPECT_TRUE(RunEventsUntil([&] {
                return DeviceRect(Bar()) == expected && Strut() == strut && Bar()->IsShown() &&
                       Bar()->GetSize() == expected.GetSize() / scale;
            })) << RectText(DeviceRect(Bar()))
                << ", the toolkit's size " << SizeText(Bar()->GetSize());
            // The window manager keeps the strip free: the work area ends at it.
            EXPECT_TRUE(RunEventsUntil([&] {
                const wxRect area = PublishedWorkArea();
                return edge == EDGE_TOP ? area.y == panels.top + strip
                                        : area.GetBottom() + 1 == screen.y - panels.bottom - strip;
            })) << RectText(PublishedWorkArea());
            // Laid out for the new width: the headline fills what the buttons leave.
            EXPECT_EQ(Bar()->Headline()->GetSize().x, screen.x / scale - 224);
            EXPECT_TRUE(ShowPolishHeadline());
            SaveScreenshot(Bar(), ShotName(edge == EDGE_TOP ? "top" : "bottom"));
        }
        program.Stop();
        polishChannel = -1;
    }
}

// A floating bar, the notice and the main window near the screen's lower right corner stay
// within the smaller screen; the floating bar goes back to its place when the screen grows.
TEST_F(ScreenChangeTest, AFloatingBarTheNoticeAndTheMainWindowStayWithinTheNewScreen) {
    const int scale = DisplayScale();
    const wxSize logical(startSize.x / scale, startSize.y / scale);
    // Where the larger screen of the two holds it, the smaller one does not.
    const wxSize larger = ScreenSizes()[1] / scale;
    const wxRect floating(larger.x - 600, larger.y - 200, 600, 20);
    program.Configure(std::string(Key::TickerBarWindow) + Key::Edge, EDGE_FLOATING);
    program.Configure(std::string(Key::TickerBarWindow) + Key::PosX, floating.x);
    program.Configure(std::string(Key::TickerBarWindow) + Key::PosY, floating.y);
    program.Configure(std::string(Key::TickerBarWindow) + Key::SizeX, floating.width);
    program.PlaceMainWindow(wxRect(logical.x - 340, logical.y - 460, 320, 420));
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.App().ShowTickerBar());
    ASSERT_TRUE(RunEventsUntil([&] {
        return DeviceRect(Bar()) == wxRect(floating.x * scale, floating.y * scale,
                                           floating.width * scale, floating.height * scale);
    })) << RectText(DeviceRect(Bar()));
    program.App().ShowAlertNotice();
    PopupFrame* popup = program.App().popupFrame;
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(RunEventsUntil([&] { return popup->fullyShown && popup->IsShownOnScreen(); }));
    MainFrame* main = program.Main();

    const wxSize smaller = ScreenSizes()[0];
    ASSERT_TRUE(ChangeScreenTo(smaller));
    // The bar and the notice keep within what panels leave free, as they are placed at
    // their start; the main window within the screen, as it is placed at its start.
    const auto within = [&](wxTopLevelWindow* window) {
        const wxRect screen(wxPoint(0, 0), smaller);
        const wxRect area =
            window == main || PublishedWorkArea().IsEmpty() ? screen : PublishedWorkArea();
        const wxRect shown = DeviceRect(window);
        return !shown.IsEmpty() && area.Contains(shown);
    };
    for (wxTopLevelWindow* window : std::vector<wxTopLevelWindow*>{Bar(), popup, main}) {
        SCOPED_TRACE(window->GetName().utf8_string());
        EXPECT_TRUE(RunEventsUntil([&] { return within(window) && window->IsShownOnScreen(); }))
            << RectText(DeviceRect(window)) << " in " << RectText(PublishedWorkArea());
    }
    SaveScreenshot(wxRect(wxPoint(0, 0), smaller / scale), ShotName("floating"));

    // Back on a screen large enough, the bar stands where the user put it.
    ASSERT_TRUE(ChangeScreenTo(ScreenSizes()[1]));
    EXPECT_TRUE(RunEventsUntil([&] {
        return DeviceRect(Bar()) == wxRect(floating.x * scale, floating.y * scale,
                                           floating.width * scale, floating.height * scale);
    })) << RectText(DeviceRect(Bar()));
}

}  // namespace
