// The real program in a Wayland session: a compositor (weston) beside the X display, as in
// GNOME on Wayland with XWayland, and the program as a native Wayland client when the user
// asks for one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/NestedWayland.h"
#include "tests/gui/support/ProgramWindows.h"
#include "tests/gui/support/RunningProgram.h"

namespace {

constexpr int kStartTimeoutMs = 20000;

bool FileHas(const std::string& path, const std::string& text) {
    return ReadFileText(path).find(text) != std::string::npos;
}

// Where the compositor shows the program's windows: the top-left corners of the logos that
// begin their title bars, topmost first. Along its second row
// the logo is a run of its dark blue 70 to 80 pixels long; the headlines' rules in the same
// blue run longer.
std::vector<wxPoint> LogosOnScreen() {
    const wxImage screen = CaptureScreen(wxRect(0, 0, 1024, 768));
    const auto blue = [&](int x, int y) {
        return screen.GetRed(x, y) == 11 && screen.GetGreen(x, y) == 61 &&
               screen.GetBlue(x, y) == 145;
    };
    std::vector<wxPoint> logos;
    for (int y = 1; y < screen.GetHeight(); ++y) {
        int run = 0;
        for (int x = 0; x <= screen.GetWidth(); ++x) {
            if (x < screen.GetWidth() && blue(x, y)) {
                ++run;
                continue;
            }
            if (run >= 70 && run <= 80 && !blue(x - run, y - 1)) {
                logos.push_back(wxPoint(x - run, y - 1));
            }
            run = 0;
        }
    }
    return logos;
}

class WaylandSession : public testing::Test {
  protected:
    static void SetUpTestSuite() { compositor = new NestedWayland; }
    static void TearDownTestSuite() {
        delete compositor;
        compositor = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(compositor->Started()) << "weston did not start";
        program.environment = compositor->Environment();
        program.errorLog = environment.home.Path() + "/stderr.txt";
    }
    std::string Errors() const { return ReadFileText(environment.home.Path() + "/stderr.txt"); }
    std::string Pages() const { return environment.home.DefaultCacheRoot() + "pliki/"; }
    bool HasStored(const std::string& key) {
        OpenAppConfig();
        const bool has = HasEntry(key);
        CloseAppConfig();
        return has;
    }

    static inline NestedWayland* compositor = nullptr;
    RunningProgram environment;
    ProgramProcess program;
};

TEST_F(WaylandSession, TheProgramRunsOnTheXDisplayBesideIt) {
    program.environment["GDK_BACKEND"] = "";
    ASSERT_TRUE(program.Start(BROLAVEK_PROGRAM));
    Window main = 0;
    ASSERT_TRUE(RunEventsUntil([&] { return (main = FindWindow(program.pid, "Brolavek")) != 0; },
                               kStartTimeoutMs))
        << "no main window on the X display: " << Errors();
    EXPECT_TRUE(RunEventsUntil([&] { return WindowRect(main) == wxRect(10, 100, 310, 428); }));
    AskToClose(main);
    EXPECT_TRUE(program.WaitForEnd());
    EXPECT_EQ(program.exitCode, 0);
}

TEST_F(WaylandSession, AsANativeClientItWorksQuietlyAndStoresNoPlaceItCannotKnow) {
    program.environment["GDK_BACKEND"] = "wayland";
    ASSERT_TRUE(program.Start(BROLAVEK_PROGRAM));
    // It runs: the first refresh brings the news into its pages.
    EXPECT_TRUE(RunEventsUntil(
        [&] {
            return FileHas(Pages() + "gora_plik.htm", "example.org/czolowka/0") &&
                   FileHas(environment.home.ConfigFile(), "autostart=1");
        },
        kStartTimeoutMs))
        << Errors();
    EXPECT_TRUE(program.Running()) << Errors();
    // Not on the X display, as the user asked.
    EXPECT_TRUE(ShownWindows(program.pid).empty());
    // Its main window as the compositor placed it, drawn at its first size.
    EXPECT_TRUE(RunEventsUntil([&] { return LogosOnScreen().size() == 1; }));
    SaveScreenshot(wxRect(0, 0, 1024, 768), "wayland-native");
    // No complaint of the toolkit: there is no tray to make an icon for.
    EXPECT_EQ(Errors().find("CRITICAL"), std::string::npos) << Errors();
    // Nothing is known of where the window stands, so nothing is stored as its place.
    EXPECT_FALSE(HasStored("brolavekOkno/pos.x"));
    EXPECT_FALSE(HasStored("brolavekOkno/pos.y"));
}

}  // namespace
