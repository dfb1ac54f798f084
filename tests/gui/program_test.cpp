// The program itself, started as a user starts it, against the test portal.

#include <gtest/gtest.h>

#include <string>

#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/ProgramWindows.h"
#include "tests/gui/support/RunningProgram.h"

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

}  // namespace
