// The program itself, started as a user starts it, against the test portal.

#include <gtest/gtest.h>

#include <signal.h>

#include <cstring>
#include <string>

#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/ProgramWindows.h"
#include "tests/gui/support/RunningProgram.h"
#include "tests/support/FeedText.h"

namespace {

TEST(Program, StartsShowsTheNewsAndEndsWhenItsWindowIsClosed) {
    RunningProgram environment;
    ProgramProcess process;
    ASSERT_TRUE(process.Start(BROLAVEK_PROGRAM));

    Window window = 0;
    ASSERT_TRUE(
        RunEventsUntil([&] { return (window = FindWindow(process.pid, "Brolavek")) != 0; }, 20000));
    // A first start: the minimum size at the default place.
    EXPECT_TRUE(RunEventsUntil([&] { return WindowRect(window) == wxRect(10, 100, 310, 428); }));
    const std::string pages = environment.home.DefaultCacheRoot() + "pliki/";
    EXPECT_TRUE(RunEventsUntil(
        [&] {
            return ReadFileText(pages + "gora_plik.htm").find("example.org/czolowka/0") !=
                   std::string::npos;
        },
        20000));

    AskToClose(window);
    ASSERT_TRUE(process.WaitForEnd());
    EXPECT_EQ(process.exitCode, 0);
    const std::string config = ReadFileText(environment.home.ConfigFile());
    EXPECT_NE(config.find("oknostart=1"), std::string::npos);
    EXPECT_NE(config.find("size.x=310"), std::string::npos);
    EXPECT_NE(config.find("size.y=428"), std::string::npos);
}

// Starts the program against the portal and waits until its main window is on the screen.
Window StartAndFindMainWindow(ProgramProcess& process) {
    Window window = 0;
    if (!process.Start(BROLAVEK_PROGRAM)) {
        return 0;
    }
    RunEventsUntil([&] { return (window = FindWindow(process.pid, "Brolavek")) != 0; }, 20000);
    return window;
}

// What only the program's shut-down writes: the selected channel, and the size that the
// first layout of a first start stored, which waits a second before it is written.
void ExpectShutDownWasRun(const RunningProgram& environment) {
    const std::string config = ReadFileText(environment.home.ConfigFile());
    EXPECT_NE(config.find("oknostart=1"), std::string::npos) << config;
    EXPECT_NE(config.find("size.x=310"), std::string::npos) << config;
    EXPECT_NE(config.find("size.y=428"), std::string::npos) << config;
}

TEST(Program, EndsAsItsExitCommandDoesOnTheSignalsOfTheDesktopAndTheTerminal) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        RunningProgram environment;
        ProgramProcess process;
        ASSERT_NE(StartAndFindMainWindow(process), 0);
        ASSERT_EQ(kill(static_cast<pid_t>(process.pid), signal), 0);
        ASSERT_TRUE(process.WaitForEnd());
        EXPECT_EQ(process.exitCode, 0);
        ExpectShutDownWasRun(environment);
    }
}

// A server that drips a byte every two seconds would hold a download for its whole minute:
// the program ends long before.
constexpr int kDripMs = 2000;
constexpr int kEndsWithinMs = 15000;

TEST(Program, AskedToEndWhileADownloadDripsItEndsAtOnce) {
    enum Ask { CLOSE_WINDOW, TERMINATE };
    struct Row {
        const char* name;
        const char* dripping;  // the download that waits when the program is asked to end
        Ask ask;
        const char* neverFetched;  // a download due after it
    } rows[] = {
        {"window closed during the version check", "/pub/rss/brolavek.xml", CLOSE_WINDOW,
         "/pub/exe/kansetup.cnf"},
        {"window closed while the suggested sources come", "/pub/exe/kansetup.cnf", CLOSE_WINDOW,
         "/pub/rss/alert.xml"},
        {"window closed during the refresh", "/pub/rss/alert.xml", CLOSE_WINDOW,
         "/pub/rss/topnews.xml"},
        {"terminated during the refresh", "/pub/rss/alert.xml", TERMINATE, "/pub/rss/topnews.xml"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RunningProgram environment;
        environment.portal.Serve("/pub/rss/brolavek.xml", SimpleFeed("1.0", "http://x/", 1));
        environment.portal.Drip(row.dripping, kDripMs);
        ProgramProcess process;
        const Window window = StartAndFindMainWindow(process);
        ASSERT_NE(window, 0);
        ASSERT_TRUE(
            RunEventsUntil([&] { return environment.portal.Hits(row.dripping) > 0; }, 20000));
        if (row.ask == CLOSE_WINDOW) {
            AskToClose(window);
        } else {
            ASSERT_EQ(kill(static_cast<pid_t>(process.pid), SIGTERM), 0);
        }
        const bool ended = process.WaitForEnd(kEndsWithinMs);
        EXPECT_TRUE(ended) << "still running";
        if (!ended) {
            continue;
        }
        EXPECT_EQ(process.exitCode, 0);
        EXPECT_EQ(environment.portal.Hits(row.neverFetched), 0);
        ExpectShutDownWasRun(environment);
    }
}

}  // namespace
