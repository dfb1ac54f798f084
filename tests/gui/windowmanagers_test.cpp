// The real program under real window managers: openbox, and mutter in its X11 mode as
// GNOME on Xorg (and XWayland) runs it. Each start is the binary started as a user starts
// it, in one home against the test portal; what the window managers did is read back from
// the X server's properties.

#include <gtest/gtest.h>

#include <X11/Xatom.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/ProgramWindows.h"
#include "tests/gui/support/RunningProgram.h"
#include "tests/gui/support/WindowManager.h"
#include "tests/support/FeedText.h"
#include "ui/MainTitleBar.h"

namespace {

constexpr int kStartTimeoutMs = 20000;
const wxSize kScreen(1024, 768);
// The title bar's buttons stand this far apart, from its right end.
constexpr int kButtonStep = 17;

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Describe(const wxRect& rect) {
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
           std::to_string(rect.width) + "x" + std::to_string(rect.height);
}

// One start of the program, from its main window to its end.
struct ProgramRun {
    ProgramProcess process;
    Window main = 0;
    Window bar = 0;

    // Started once the main window shows its title bar drawn: a user clicks what the
    // window shows, and before it is drawn its buttons may not yet stand where they will.
    bool Start() {
        return process.Start(BROLAVEK_PROGRAM) &&
               RunEventsUntil([&] { return (main = FindWindow(process.pid, "Brolavek")) != 0; },
                              kStartTimeoutMs) &&
               RunEventsUntil([&] { return TitleBarDrawn(); }, kStartTimeoutMs);
    }
    wxRect MainRect() const { return WindowRect(main); }
    // The title bar's buttons at its right end, drawn: pictures of several colours.
    bool TitleBarDrawn() const {
        const wxImage shot = CaptureXWindow(main);
        const wxRect buttons(shot.GetWidth() - 1 - kButtonStep * 3, 1, kButtonStep * 3,
                             TITLE_BAR_HEIGHT);
        if (!shot.IsOk() || !wxRect(shot.GetSize()).Contains(buttons)) {
            return false;
        }
        return CountColours(shot.GetSubImage(buttons)) >= 8;
    }

    // The title bar's "pokaż pasek" (second button from the right) hands over to the bar.
    bool ShowBarFromTitleBar() {
        const wxRect window = MainRect();
        if (!ClickAt(wxPoint(window.GetRight() - 1 - kButtonStep * 2 + 8, window.y + 1 + 2 + 7))) {
            return false;
        }
        return RunEventsUntil([&] {
            for (const ShownWindow& shown : ShownWindows(process.pid)) {
                if (shown.title == "Brolavek" && shown.id != main) {
                    bar = shown.id;
                }
            }
            return bar != 0;
        });
    }
    wxRect BarRect() const { return WindowRect(bar); }
    // Whether the bar lies along the top (1) or bottom (2) screen edge, across the whole
    // screen, and its strut reserves exactly the strip it covers.
    bool BarDockedAlong(int edge) const {
        const std::vector<long> strut = BarStrut();
        const wxRect rect = BarRect();
        const bool top = edge == 1;
        return strut.size() == 12 && rect.x == 0 && rect.width == kScreen.x &&
               (top ? rect.y == 0 : rect.GetBottom() == kScreen.y - 1) &&
               strut[top ? 2 : 3] == rect.height && strut[top ? 8 : 10] == 0 &&
               strut[top ? 9 : 11] == kScreen.x - 1;
    }
    std::vector<std::string> BarState() const { return WindowAtomNames(bar, "_NET_WM_STATE"); }
    std::vector<long> BarStrut() const {
        return WindowProperty32(bar, "_NET_WM_STRUT_PARTIAL", XA_CARDINAL);
    }

    // Ends the program the way closing its main window does; true when it ended well.
    bool Quit() {
        AskToClose(main);
        return process.WaitForEnd() && process.exitCode == 0;
    }
};

// Whether the bar shows what it draws: its white ground under many colours of pictures and
// text. Read from the window itself: mutter composites the screen in its own time.
bool ShowsADrawnWindow(Window window) {
    const wxImage shot = CaptureXWindow(window);
    if (!shot.IsOk() || CountColours(shot) < 16) {
        return false;
    }
    long white = 0;
    for (int y = 0; y < shot.GetHeight(); ++y) {
        for (int x = 0; x < shot.GetWidth(); ++x) {
            white +=
                shot.GetRed(x, y) == 255 && shot.GetGreen(x, y) == 255 && shot.GetBlue(x, y) == 255;
        }
    }
    return white * 4 > static_cast<long>(shot.GetWidth()) * shot.GetHeight();
}

// The frame a window manager put around a window: left, right, top, bottom.
std::vector<long> FrameExtents(Window window) {
    return WindowProperty32(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
}

// Whether a window asked the window manager for no decorations (the Motif hints with the
// decorations flag set and none of them).
bool AsksForNoDecorations(Window window) {
    const std::vector<long> hints = WindowProperty32(
        window, "_MOTIF_WM_HINTS", XInternAtom(XDisplay(), "_MOTIF_WM_HINTS", False));
    return hints.size() >= 3 && (hints[0] & 2) != 0 && hints[2] == 0;
}

class UnderWindowManager : public testing::Test {
  protected:
    std::string Stored(const char* key) {
        OpenAppConfig();
        const long value = ReadNumber(key, -1);
        CloseAppConfig();
        return std::to_string(value);
    }
    void StoreFloatingBar(const wxRect& rect) {
        environment.Configure("brolavekpasek/krawedz", 3);
        environment.Configure("brolavekpasek/pos.x", rect.x);
        environment.Configure("brolavekpasek/pos.y", rect.y);
        environment.Configure("brolavekpasek/size.x", rect.width);
    }

    RunningProgram environment;
};

// The named window manager runs on the display for the suite's tests.
template <const char* kName>
class Under : public UnderWindowManager {
  protected:
    static void SetUpTestSuite() { manager = new WindowManager(kName); }
    static void TearDownTestSuite() {
        delete manager;
        manager = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(manager->Started()) << kName << " did not start"; }
    static inline WindowManager* manager = nullptr;
};

constexpr char kOpenbox[] = "openbox";
constexpr char kMutter[] = "mutter";
using UnderOpenbox = Under<kOpenbox>;
using UnderMutter = Under<kMutter>;

TEST_F(UnderOpenbox, AFloatingTickerBarTakesItsStoredPlaceAtEveryStartAndKeepsIt) {
    const wxRect stored(300, 50, 700, 20);
    StoreFloatingBar(stored);
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        ProgramRun run;
        ASSERT_TRUE(run.Start()) << "no main window";
        ASSERT_TRUE(run.ShowBarFromTitleBar()) << "no ticker bar";
        EXPECT_TRUE(RunEventsUntil([&] { return run.BarRect() == stored; }))
            << "bar at " << Describe(run.BarRect());
        EXPECT_TRUE(RunEventsUntil([&] { return Has(run.BarState(), "_NET_WM_STATE_ABOVE"); }))
            << "not above other windows";
        EXPECT_EQ(FrameExtents(run.bar), std::vector<long>({0, 0, 0, 0}));
        EXPECT_TRUE(RunEventsUntil([&] { return ShowsADrawnWindow(run.bar); }));
        if (start == 3) {
            SaveWindowScreenshot(run.bar, "openbox-tickerbar-floating-restarted");
        }
        ASSERT_TRUE(run.Quit());
        // What the user set stays as it was: no frame counted in, no minimum put in its place.
        EXPECT_EQ(Stored("brolavekpasek/size.x"), "700");
        EXPECT_EQ(Stored("brolavekpasek/pos.x"), "300");
        EXPECT_EQ(Stored("brolavekpasek/pos.y"), "50");
    }
}

TEST_F(UnderOpenbox, ADockedTickerBarIsAsWideAsTheScreenAndAsHighAsItsStrut) {
    environment.Configure("brolavekpasek/krawedz", 1);
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        ProgramRun run;
        ASSERT_TRUE(run.Start()) << "no main window";
        ASSERT_TRUE(run.ShowBarFromTitleBar()) << "no ticker bar";
        EXPECT_TRUE(RunEventsUntil([&] { return run.BarDockedAlong(1); }))
            << "bar at " << Describe(run.BarRect());
        EXPECT_TRUE(
            Has(WindowAtomNames(run.bar, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_DOCK"));
        EXPECT_TRUE(RunEventsUntil([&] { return ShowsADrawnWindow(run.bar); }));
        if (start == 2) {
            SaveWindowScreenshot(run.bar, "openbox-tickerbar-docked-restarted");
        }
        ASSERT_TRUE(run.Quit());
    }
}

// One session: a first start, the bar shown from the title bar, then docked at a restart.
TEST_F(UnderMutter, TheWindowsKeepTheirPlacesAndSizes) {
    // Breaking news from the first refresh on: the pop-up notice comes too.
    environment.portal.Serve("/pub/rss/alert.xml",
                             SimpleFeed("Pilne", "http://example.org/pilne/", 1));
    {
        ProgramRun run;
        ASSERT_TRUE(run.Start()) << "no main window";
        // A first start: the smallest window at the default place, undecorated.
        EXPECT_TRUE(RunEventsUntil([&] { return run.MainRect() == wxRect(10, 100, 310, 428); }))
            << "main window at " << Describe(run.MainRect());
        EXPECT_TRUE(AsksForNoDecorations(run.main));
        EXPECT_EQ(FrameExtents(run.main), std::vector<long>({0, 0, 0, 0}));
        EXPECT_TRUE(RunEventsUntil([&] {
            return ShowsHeadlineRule(
                CaptureXWindow(run.main).GetSubImage(wxRect(1, 19, 308, 428 - 29 - 86)));
        })) << "no headlines";
        SaveWindowScreenshot(run.main, "mutter-main-window");

        // The notice grows to its full size near the lower right corner, undecorated.
        Window notice = 0;
        ASSERT_TRUE(RunEventsUntil(
            [&] { return (notice = FindWindow(run.process.pid, "OknoPowiadomienia")) != 0; },
            kStartTimeoutMs))
            << "no pop-up notice";
        EXPECT_TRUE(RunEventsUntil([&] {
            return WindowRect(notice) ==
                   wxRect(wxPoint(kScreen.x - 280, kScreen.y - 140), wxSize(160, 92));
        })) << "notice at "
            << Describe(WindowRect(notice));
        EXPECT_TRUE(AsksForNoDecorations(notice));
        EXPECT_EQ(FrameExtents(notice), std::vector<long>({0, 0, 0, 0}));
        SaveWindowScreenshot(notice, "mutter-popup");

        // Shown from the title bar, the floating bar is a bar: 20 high, no title bar.
        ASSERT_TRUE(run.ShowBarFromTitleBar()) << "no ticker bar";
        EXPECT_TRUE(RunEventsUntil([&] { return run.BarRect().height == 20; }))
            << "bar at " << Describe(run.BarRect());
        EXPECT_EQ(run.BarRect().width, kScreen.x / 2);
        EXPECT_TRUE(AsksForNoDecorations(run.bar));
        EXPECT_EQ(FrameExtents(run.bar), std::vector<long>({0, 0, 0, 0}));
        EXPECT_TRUE(RunEventsUntil([&] { return Has(run.BarState(), "_NET_WM_STATE_ABOVE"); }));
        EXPECT_TRUE(RunEventsUntil([&] { return ShowsADrawnWindow(run.bar); }));
        SaveWindowScreenshot(run.bar, "mutter-tickerbar-floating");
        ASSERT_TRUE(run.Quit());
        // Nothing but the width it had, if anything, is stored for it.
        const std::string width = Stored("brolavekpasek/size.x");
        EXPECT_TRUE(width == "-1" || width == std::to_string(kScreen.x / 2)) << width;
    }

    environment.Configure("brolavekpasek/krawedz", 2);
    ProgramRun run;
    ASSERT_TRUE(run.Start()) << "no main window";
    ASSERT_TRUE(run.ShowBarFromTitleBar()) << "no ticker bar";
    EXPECT_TRUE(RunEventsUntil([&] { return run.BarDockedAlong(2); }))
        << "bar at " << Describe(run.BarRect());
    // mutter takes the strip out of the work area it publishes.
    EXPECT_TRUE(RunEventsUntil([&] {
        const std::vector<long> area =
            WindowProperty32(DefaultRootWindow(XDisplay()), "_NET_WORKAREA", XA_CARDINAL);
        return area.size() >= 4 && area[1] + area[3] == kScreen.y - run.BarRect().height;
    }));
    EXPECT_TRUE(RunEventsUntil([&] { return ShowsADrawnWindow(run.bar); }));
    SaveWindowScreenshot(run.bar, "mutter-tickerbar-docked");
    ASSERT_TRUE(run.Quit());
}

}  // namespace
