// The program itself, started as a user starts it, against the test portal.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/ProgramWindows.h"
#include "tests/gui/support/RunningProgram.h"
#include "tests/support/Permissions.h"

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

// A box of the program with the title, once it is on the screen: where it lies, answered.
wxRect AnswerBox(const ProgramProcess& process, const std::string& title) {
    Window box = 0;
    EXPECT_TRUE(RunEventsUntil([&] { return (box = FindWindow(process.pid, title)) != 0; }, 20000));
    const wxRect rect = box != 0 ? WindowRect(box) : wxRect();
    if (box != 0) {
        AskToClose(box);
    }
    return rect;
}

// Closes the main window and waits until the program has ended by itself.
void EndProgram(ProgramProcess& process) {
    Window window = 0;
    ASSERT_TRUE(
        RunEventsUntil([&] { return (window = FindWindow(process.pid, "Brolavek")) != 0; }, 20000));
    AskToClose(window);
    // Another message box would hold the program up.
    ASSERT_TRUE(process.WaitForEnd());
    EXPECT_EQ(process.exitCode, 0);
}

TEST(Program, ADamagedConfigurationIsToldOnceInABoxThatFitsTheScreenAndKept) {
    RunningProgram environment;
    std::string garbage;
    for (int line = 0; line < 3000; ++line) {
        garbage += std::string(40, static_cast<char>(0x80 + line % 64)) + "\x01\n";
    }
    const std::string text = "[brolavekOkno]\npos.x=50\npos.y=60\n" + garbage + "dzwiek=0\n";
    WriteFileText(environment.home.ConfigFile(), text);

    ProgramProcess process;
    ASSERT_TRUE(process.Start(BROLAVEK_PROGRAM));
    const wxRect box = AnswerBox(process, "Brolavek – ostrzeżenie");
    EXPECT_TRUE(wxRect(0, 0, 1024, 768).Contains(box))
        << box.x << "," << box.y << " " << box.width << "x" << box.height;
    // The lines that could be read were: the window opens where they say.
    Window window = 0;
    ASSERT_TRUE(
        RunEventsUntil([&] { return (window = FindWindow(process.pid, "Brolavek")) != 0; }, 20000));
    EXPECT_TRUE(
        RunEventsUntil([&] { return WindowRect(window).GetPosition() == wxPoint(50, 60); }));
    EndProgram(process);

    // The unreadable lines are in the file as they were; the program's keys beside them.
    const std::string after = ReadFileText(environment.home.ConfigFile());
    EXPECT_NE(after.find(garbage + "dzwiek=0\n"), std::string::npos);
    EXPECT_NE(after.find("oknostart=1"), std::string::npos);
}

TEST(Program, AConfigurationThatCannotBeWrittenIsToldOnceAndStaysAsItIs) {
    RunningProgram environment;
    const std::string folder = environment.home.Path() + "/.config";
    const std::string text = "oknostart=4\n# ręczna uwaga\n[brolavekOkno]\npos.x=50\npos.y=60\n";
    WriteFileText(environment.home.ConfigFile(), text);
    ASSERT_EQ(chmod(folder.c_str(), 0500), 0);
    ApplyPermissionsToStartedPrograms();

    ProgramProcess process;
    ASSERT_TRUE(process.Start(BROLAVEK_PROGRAM));
    const wxRect box = AnswerBox(process, "Brolavek – błąd");
    EXPECT_TRUE(wxRect(0, 0, 1024, 768).Contains(box));
    // Start, window geometry and exit all commit: none of them asks again.
    EndProgram(process);
    chmod(folder.c_str(), 0700);
    EXPECT_EQ(ReadFileText(environment.home.ConfigFile()), text);
}

}  // namespace
