// The real program under real window managers: openbox, mutter in its X11 mode as GNOME on
// Xorg (and XWayland) runs it, and xfwm4 with and without Xfce's panel. Each start is the
// binary started as a user starts it, in one home against the test portal; what the window
// managers did is read back from the X server's properties.

#include <gtest/gtest.h>

#include <X11/Xatom.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/Pager.h"
#include "tests/gui/support/ProgramWindows.h"
#include "tests/gui/support/RunningProgram.h"
#include "tests/gui/support/WindowManager.h"
#include "tests/support/FeedText.h"
#include "tests/support/TestHome.h"
#include "ui/MainTitleBar.h"

namespace {

constexpr int kStartTimeoutMs = 20000;
const wxSize kScreen(1024, 768);
// The title bar's buttons stand this far apart, from its right end.
constexpr int kButtonStep = 17;
// The main window's thin frame, drawn by the program itself.
const wxColour kFrameColour(149, 137, 137);

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Describe(const wxRect& rect) {
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
           std::to_string(rect.width) + "x" + std::to_string(rect.height);
}

// One report of the toolkit's is about its own bookkeeping, not about a call of the
// program's. A tray that wants its icons drawn in another visual (Xfce's panel does) has the
// toolkit make the icon's window again; when the window manager had not yet answered the
// first window's configure request, the toolkit carries that request over to the new window,
// counts the new window's map once too often and says so. The icon shows as ever.
constexpr char kTrayIconRemadeReport[] =
    "gdk_window_thaw_toplevel_updates: assertion "
    "'window->update_and_descendants_freeze_count > 0'";

// The lines of a log in which the toolkit reports a call it refused: a window asked of it
// at a size it cannot have, say.
std::string ToolkitCriticals(const std::string& logText) {
    std::istringstream log(logText);
    std::string line;
    std::string criticals;
    while (std::getline(log, line)) {
        if (line.find("-CRITICAL") != std::string::npos &&
            line.find(kTrayIconRemadeReport) == std::string::npos) {
            criticals += line + "\n";
        }
    }
    return criticals;
}

TEST(ToolkitCriticalsTest, AreTheRefusedCallsOfTheProgramAlone) {
    const struct {
        const char* line;
        bool reported;
    } rows[] = {
        {"(brolavek:1): Gtk-CRITICAL **: 10:00:00.000: gtk_window_resize: assertion 'width > 0' "
         "failed",
         true},
        {"(brolavek:1): Gdk-CRITICAL **: 10:00:00.000: gdk_window_thaw_toplevel_updates: "
         "assertion 'window->update_and_descendants_freeze_count > 0' failed",
         false},
        {"(brolavek:1): Gdk-CRITICAL **: 10:00:00.000: gdk_window_thaw_toplevel_updates: "
         "assertion 'GDK_IS_WINDOW (window)' failed",
         true},
        {"(brolavek:1): Gtk-WARNING **: 10:00:00.000: a warning, not a refused call", false},
    };
    for (const auto& row : rows) {
        const std::string log = std::string("before\n") + row.line + "\nafter\n";
        EXPECT_EQ(ToolkitCriticals(log), row.reported ? std::string(row.line) + "\n" : "")
            << row.line;
    }
}

// One start of the program, from its main window to its end.
struct ProgramRun {
    ProgramProcess process;
    Window main = 0;
    Window bar = 0;

    // Started once the main window shows its title bar drawn, to the window's right edge: a
    // user clicks what the window shows. Before it is drawn its buttons may not yet stand
    // where they will, and they move when the program lays the window out again for a
    // size it gives it (its smallest on a first start, its stored one at a restart): until
    // that layout is drawn, its right edge is not. What the program writes to its standard
    // error goes to `errorLog`.
    bool Start(const std::string& errorLog) {
        process.errorLog = errorLog;
        return process.Start(BROLAVEK_PROGRAM) &&
               RunEventsUntil([&] { return (main = FindWindow(process.pid, "Brolavek")) != 0; },
                              kStartTimeoutMs) &&
               RunEventsUntil([&] { return TitleBarDrawn(); }, kStartTimeoutMs);
    }
    wxRect MainRect() const { return WindowRect(main); }
    // The title bar's buttons at its right end, drawn: pictures of several colours; and
    // beside them the window's edge in its frame colour.
    bool TitleBarDrawn() const {
        const wxImage shot = CaptureXWindow(main);
        const wxRect buttons(shot.GetWidth() - 1 - kButtonStep * 3, 1, kButtonStep * 3,
                             TITLE_BAR_HEIGHT);
        if (!shot.IsOk() || !wxRect(shot.GetSize()).Contains(buttons)) {
            return false;
        }
        const int edge = shot.GetWidth() - 1;
        for (int y = 0; y <= TITLE_BAR_HEIGHT; ++y) {
            if (wxColour(shot.GetRed(edge, y), shot.GetGreen(edge, y), shot.GetBlue(edge, y)) !=
                kFrameColour) {
                return false;
            }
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
    // screen, and its strut reserves the strip it covers and two pixels more towards the
    // rest of the screen.
    bool BarDockedAlong(int edge) const {
        const std::vector<long> strut = BarStrut();
        const wxRect rect = BarRect();
        const bool top = edge == 1;
        return strut.size() == 12 && rect.x == 0 && rect.width == kScreen.x &&
               (top ? rect.y == 0 : rect.GetBottom() == kScreen.y - 1) &&
               strut[top ? 2 : 3] == rect.height + 2 && strut[top ? 8 : 10] == 0 &&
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

// Whether the window manager put no frame around the window: it publishes none, or one of
// nothing on each side (left, right, top, bottom).
bool Unframed(Window window) {
    const std::vector<long> extents = WindowProperty32(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    return extents.empty() || extents == std::vector<long>({0, 0, 0, 0});
}

// Whether a window asked the window manager for no decorations (the Motif hints with the
// decorations flag set and none of them).
bool AsksForNoDecorations(Window window) {
    const std::vector<long> hints = WindowProperty32(
        window, "_MOTIF_WM_HINTS", XInternAtom(XDisplay(), "_MOTIF_WM_HINTS", False));
    return hints.size() >= 3 && (hints[0] & 2) != 0 && hints[2] == 0;
}

// Whether a window's hints let the window manager close it (Alt+F4, its window menu, a task
// bar's "Close"): they name no functions, or the close function among them.
bool WindowManagerMayClose(Window window) {
    constexpr long kFunctionsGiven = 1;
    constexpr long kAllBut = 1;
    constexpr long kClose = 32;
    const std::vector<long> hints = WindowProperty32(
        window, "_MOTIF_WM_HINTS", XInternAtom(XDisplay(), "_MOTIF_WM_HINTS", False));
    if (hints.size() < 2 || (hints[0] & kFunctionsGiven) == 0) {
        return true;
    }
    const bool named = (hints[1] & kClose) != 0;
    return (hints[1] & kAllBut) != 0 ? !named : named;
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

    // Where each start's standard error goes, and what the toolkit refused there.
    std::string ErrorLog() const { return environment.home.Path() + "/stderr.txt"; }
    std::string Criticals() const { return ToolkitCriticals(ReadFileText(ErrorLog())); }

    RunningProgram environment;
};

// The named window manager runs on the display for the suite's tests.
template <const char* kName>
class Under : public UnderWindowManager {
  public:
    static constexpr const char* kWindowManager = kName;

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
constexpr char kXfwm4[] = "xfwm4";
constexpr char kXfce[] = "xfce";
constexpr char kKwin[] = "kwin_x11";
using UnderOpenbox = Under<kOpenbox>;

// Each row of a table of window managers is named after its window manager.
struct WindowManagerName {
    template <typename Row>
    static std::string GetName(int) {
        return Row::kWindowManager;
    }
};

template <typename Manager>
class FloatingBarUnder : public Manager {};
using FloatingBarManagers = testing::Types<Under<kOpenbox>, Under<kXfwm4>>;
TYPED_TEST_SUITE(FloatingBarUnder, FloatingBarManagers, WindowManagerName);

TYPED_TEST(FloatingBarUnder, AFloatingTickerBarTakesItsStoredPlaceAtEveryStartAndKeepsIt) {
    const std::string managerName = TypeParam::kWindowManager;
    const wxRect stored(300, 50, 700, 20);
    this->StoreFloatingBar(stored);
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        ProgramRun run;
        ASSERT_TRUE(run.Start(this->ErrorLog())) << "no main window";
        ASSERT_TRUE(run.ShowBarFromTitleBar()) << "no ticker bar";
        EXPECT_TRUE(RunEventsUntil([&] { return run.BarRect() == stored; }))
            << "bar at " << Describe(run.BarRect());
        EXPECT_TRUE(RunEventsUntil([&] { return Has(run.BarState(), "_NET_WM_STATE_ABOVE"); }))
            << "not above other windows";
        EXPECT_TRUE(Unframed(run.bar));
        EXPECT_TRUE(RunEventsUntil([&] { return ShowsADrawnWindow(run.bar); }));
        if (start == 3) {
            SaveWindowScreenshot(run.bar, managerName + "-tickerbar-floating-restarted");
        }
        ASSERT_TRUE(run.Quit());
        EXPECT_EQ(this->Criticals(), "");
        // What the user set stays as it was: no frame counted in, no minimum put in its place.
        EXPECT_EQ(this->Stored("brolavekpasek/size.x"), "700");
        EXPECT_EQ(this->Stored("brolavekpasek/pos.x"), "300");
        EXPECT_EQ(this->Stored("brolavekpasek/pos.y"), "50");
    }
}

TEST_F(UnderOpenbox, ADockedTickerBarIsAsWideAsTheScreenAndReservesItsStrip) {
    environment.Configure("brolavekpasek/krawedz", 1);
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        ProgramRun run;
        ASSERT_TRUE(run.Start(ErrorLog())) << "no main window";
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

template <typename Manager>
class ClosingUnder : public Manager {};
using ClosingManagers =
    testing::Types<Under<kOpenbox>, Under<kMutter>, Under<kXfwm4>, Under<kKwin>>;
TYPED_TEST_SUITE(ClosingUnder, ClosingManagers, WindowManagerName);

// With no tray to offer "Zakończ", the window manager's own close is the way out: Alt+F4
// on the main window ends the program, as every close request does.
TYPED_TEST(ClosingUnder, AltF4OnTheMainWindowEndsTheProgram) {
    ProgramRun run;
    ASSERT_TRUE(run.Start(this->ErrorLog())) << "no main window";
    EXPECT_TRUE(WindowManagerMayClose(run.main));
    // What window lists read to offer their "Close".
    EXPECT_TRUE(RunEventsUntil([&] {
        return Has(WindowAtomNames(run.main, "_NET_WM_ALLOWED_ACTIONS"), "_NET_WM_ACTION_CLOSE");
    }));
    ASSERT_TRUE(ActivateFromTaskBar(run.main));
    ASSERT_TRUE(PressKey(WXK_F4, wxMOD_ALT));
    EXPECT_TRUE(run.process.WaitForEnd()) << "still running";
    EXPECT_EQ(run.process.exitCode, 0);
    EXPECT_EQ(this->Criticals(), "");
}

template <typename Manager>
class SessionUnder : public Manager {};
using SessionManagers = testing::Types<Under<kMutter>, Under<kXfwm4>, Under<kXfce>>;
TYPED_TEST_SUITE(SessionUnder, SessionManagers, WindowManagerName);

// One session: a first start, the bar shown from the title bar, then docked at a restart.
TYPED_TEST(SessionUnder, TheWindowsKeepTheirPlacesAndSizes) {
    const std::string managerName = TypeParam::kWindowManager;
    // Breaking news from the first refresh on: the pop-up notice comes too.
    this->environment.portal.Serve("/pub/rss/alert.xml",
                                   SimpleFeed("Pilne", "http://example.org/pilne/", 1));
    {
        ProgramRun run;
        ASSERT_TRUE(run.Start(this->ErrorLog())) << "no main window";
        // A first start: the smallest window at the default place, undecorated.
        EXPECT_TRUE(RunEventsUntil([&] { return run.MainRect() == wxRect(10, 100, 310, 428); }))
            << "main window at " << Describe(run.MainRect());
        EXPECT_TRUE(AsksForNoDecorations(run.main));
        EXPECT_TRUE(Unframed(run.main));
        EXPECT_TRUE(RunEventsUntil([&] {
            return ShowsHeadlineRule(
                CaptureXWindow(run.main).GetSubImage(wxRect(1, 19, 308, 428 - 29 - 86)));
        })) << "no headlines";
        SaveWindowScreenshot(run.main, managerName + "-main-window");

        // The notice grows to its full size near the lower right corner of the work area,
        // undecorated.
        Window notice = 0;
        ASSERT_TRUE(RunEventsUntil(
            [&] { return (notice = FindWindow(run.process.pid, "OknoPowiadomienia")) != 0; },
            kStartTimeoutMs))
            << "no pop-up notice";
        const wxRect area = WorkArea();
        EXPECT_TRUE(RunEventsUntil([&] {
            return WindowRect(notice) ==
                   wxRect(wxPoint(area.GetRight() + 1 - 280, area.GetBottom() + 1 - 140),
                          wxSize(160, 92));
        })) << "notice at "
            << Describe(WindowRect(notice)) << " in " << Describe(area);
        EXPECT_TRUE(AsksForNoDecorations(notice));
        EXPECT_TRUE(Unframed(notice));
        // Drawn down to the picture along its bottom.
        EXPECT_TRUE(RunEventsUntil([&] {
            const wxImage shot = CaptureXWindow(notice);
            return shot.IsOk() && shot.GetHeight() == 92 &&
                   CountColours(shot.GetSubImage(wxRect(0, 92 - 15, 160, 15))) >= 4;
        }));
        SaveWindowScreenshot(notice, managerName + "-popup");

        // Shown from the title bar, the floating bar is a bar: 20 high, no title bar, at its
        // place; a panel along the top keeps it below itself, right against its edge.
        ASSERT_TRUE(run.ShowBarFromTitleBar()) << "no ticker bar";
        EXPECT_TRUE(RunEventsUntil([&] {
            const wxRect bar = run.BarRect();
            return bar.GetSize() == wxSize(kScreen.x / 2, 20) && bar.x == 200 &&
                   bar.y == WorkArea().y && WorkArea().Contains(bar);
        })) << "bar at "
            << Describe(run.BarRect());
        EXPECT_TRUE(AsksForNoDecorations(run.bar));
        EXPECT_TRUE(Unframed(run.bar));
        EXPECT_TRUE(RunEventsUntil([&] { return Has(run.BarState(), "_NET_WM_STATE_ABOVE"); }));
        EXPECT_TRUE(RunEventsUntil([&] { return ShowsADrawnWindow(run.bar); }));
        SaveWindowScreenshot(run.bar, managerName + "-tickerbar-floating");
        ASSERT_TRUE(run.Quit());
        EXPECT_EQ(this->Criticals(), "");
        // Nothing but the width it had, if anything, is stored for it.
        const std::string width = this->Stored("brolavekpasek/size.x");
        EXPECT_TRUE(width == "-1" || width == std::to_string(kScreen.x / 2)) << width;
    }

    this->environment.Configure("brolavekpasek/krawedz", 2);
    ProgramRun run;
    ASSERT_TRUE(run.Start(this->ErrorLog())) << "no main window";
    ASSERT_TRUE(run.ShowBarFromTitleBar()) << "no ticker bar";
    EXPECT_TRUE(RunEventsUntil([&] { return run.BarDockedAlong(2); }))
        << "bar at " << Describe(run.BarRect());
    // The window manager takes the strip out of the work area it publishes.
    EXPECT_TRUE(RunEventsUntil(
        [&] { return WorkArea().GetBottom() + 1 == kScreen.y - run.BarRect().height - 2; }));
    EXPECT_TRUE(RunEventsUntil([&] { return ShowsADrawnWindow(run.bar); }));
    SaveWindowScreenshot(run.bar, managerName + "-tickerbar-docked");
    ASSERT_TRUE(run.Quit());
    EXPECT_EQ(this->Criticals(), "");
}

}  // namespace
