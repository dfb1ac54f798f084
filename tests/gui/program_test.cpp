// The program itself, started as a user starts it, against the test portal.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/ProgramWindows.h"
#include "tests/gui/support/RunningProgram.h"
#include "tests/support/FeedText.h"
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
    // The main window ignores a close while the box just answered is still modal: the
    // request is made again until the program ends. Another box would hold it up for good.
    bool ended = false;
    for (int attempt = 0; attempt < 10 && !ended; ++attempt) {
        AskToClose(window);
        ended = process.WaitForEnd(2000);
    }
    ASSERT_TRUE(ended);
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

// The desktop's own lookup of its default browser ("xdg-settings") runs dozens of processes,
// seconds on a loaded machine. Its stand-in here answers only once the test lets it: a
// start that waited for it would show no window meanwhile.
TEST(Program, ShowsItsWindowWithoutWaitingForTheDesktopsBrowserLookup) {
    RunningProgram environment;
    const std::string gate = environment.home.Path() + "/gate";
    ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
    // Held open for writing too, so the stand-in's read waits for a line, not for a writer.
    const int gateFd = open(gate.c_str(), O_RDWR);
    ASSERT_GE(gateFd, 0);
    const std::string lookup = environment.home.Path() + "/bin/xdg-settings";
    WriteFileText(lookup, "#!/bin/sh\nread answer < '" + gate + "'\necho \"$answer\"\n");
    ASSERT_EQ(chmod(lookup.c_str(), 0755), 0);

    ProgramProcess process;
    const Window window = StartAndFindMainWindow(process);
    EXPECT_NE(window, 0) << "no main window while the browser lookup waits";
    const std::string answer = "firefox-esr.desktop\n";
    EXPECT_EQ(write(gateFd, answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
    if (window != 0) {
        AskToClose(window);
        EXPECT_TRUE(process.WaitForEnd());
    }
    close(gateFd);
}

// The way to run a program in a PID namespace of its own, where process numbers start at 1
// again: as root a plain one, otherwise inside a user namespace; empty where neither works.
std::string NamespaceCommand() {
    for (const char* command : {"unshare --pid --fork --kill-child",
                                "unshare --user --map-root-user --pid --fork --kill-child"}) {
        if (wxExecute(wxString(command) + " true", wxEXEC_SYNC) == 0) {
            return command;
        }
    }
    return "";
}

// A script in the home that runs the program in a new PID namespace, with `before` run in
// the background first: the namespace's process 1 is a shell, what `before` starts comes
// next, then the program.
std::string NamespaceScript(const RunningProgram& environment, const std::string& name,
                            const std::string& before) {
    const std::string script = environment.home.Path() + "/" + name;
    WriteFileText(script, "#!/bin/sh\nexec " + NamespaceCommand() + " sh -c '" + before +
                              "\"$0\"; exit $?' '" + BROLAVEK_PROGRAM + "'\n");
    chmod(script.c_str(), 0755);
    return script;
}

// The process numbers, as the system outside sees them, of the children of a process.
std::vector<long> ChildProcesses(long pid) {
    std::vector<long> children;
    std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                       "/children");
    for (long child; list >> child;) {
        children.push_back(child);
    }
    return children;
}

// Whether the process has ended: gone, or a zombie whose files are all closed.
bool ProcessEnded(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return true;
    }
    const size_t end = line.rfind(')');
    return end == std::string::npos || line.compare(end + 2, 1, "Z") == 0;
}

// A copy killed with -9 leaves its lock behind; by the next start its process number
// belongs to another process that lives. A second PID namespace gives the numbers out
// again from 1: there the number that the killed copy had is a sleeping process's.
TEST(Program, StartsAfterAKilledCopyWhoseProcessNumberAnotherProcessGot) {
    if (NamespaceCommand().empty()) {
        GTEST_SKIP() << "no PID namespace can be made here";
    }
    RunningProgram environment;
    // Process 1 the shell, 2 the program.
    ProgramProcess killed;
    ASSERT_TRUE(killed.Start(NamespaceScript(environment, "first", "")));
    ASSERT_TRUE(RunEventsUntil([&] { return FindWindow(2, "Brolavek") != 0; }, 20000));
    std::vector<long> inside;
    for (long shell : ChildProcesses(killed.pid)) {
        for (long program : ChildProcesses(shell)) {
            inside.push_back(program);
        }
    }
    ASSERT_EQ(inside.size(), 1u);
    ASSERT_EQ(kill(static_cast<pid_t>(killed.pid), SIGKILL), 0);
    ASSERT_TRUE(killed.WaitForEnd());
    ASSERT_TRUE(RunEventsUntil([&] { return ProcessEnded(inside[0]); }));

    // Process 1 the shell, 2 a sleeping process, 3 the program.
    ProgramProcess next;
    next.errorLog = environment.home.Path() + "/next.log";
    ASSERT_TRUE(next.Start(NamespaceScript(environment, "next", "sleep 600 & ")));
    Window window = 0, refusal = 0;
    ASSERT_TRUE(RunEventsUntil(
        [&] {
            window = FindWindow(3, "Brolavek");
            refusal = FindWindow(3, "Brolavek – błąd");
            return window != 0 || refusal != 0;
        },
        20000))
        << ReadFileText(next.errorLog);
    EXPECT_EQ(refusal, 0u) << "refused, as if the killed copy still ran";
    AskToClose(window != 0 ? window : refusal);
    EXPECT_TRUE(next.WaitForEnd());
}

TEST(Program, OfTwoCopiesStartedAtOnceOneRunsAndTheOtherSaysSo) {
    // Without HOME the account's home from the password database stands in for it; a
    // HOME that names a missing folder stops no lock either. The settings and the data
    // stay in the test's folders, which XDG_CONFIG_HOME and XDG_DATA_HOME name.
    for (const char* homeIs : {"set", "unset", "missing"}) {
        SCOPED_TRACE(std::string("HOME ") + homeIs);
        RunningProgram environment;
        ProgramProcess copies[2];
        for (ProgramProcess& copy : copies) {
            if (homeIs == std::string("unset")) {
                copy.environment["HOME"] = "";
            } else if (homeIs == std::string("missing")) {
                copy.environment["HOME"] = environment.home.Path() + "/brak";
            }
            ASSERT_TRUE(copy.Start(BROLAVEK_PROGRAM));
        }
        // The refused copy tells the user and ends once the box is answered.
        Window box = 0;
        ProgramProcess* refused = nullptr;
        ASSERT_TRUE(RunEventsUntil(
            [&] {
                for (ProgramProcess& copy : copies) {
                    if ((box = FindWindow(copy.pid, "Brolavek – błąd")) != 0) {
                        refused = &copy;
                        return true;
                    }
                }
                return false;
            },
            20000));
        ProgramProcess& running = refused == &copies[0] ? copies[1] : copies[0];
        EXPECT_TRUE(
            RunEventsUntil([&] { return FindWindow(running.pid, "Brolavek") != 0; }, 20000));
        EXPECT_FALSE(
            SaveWindowScreenshot(box, std::string("second-copy-refused-home-") + homeIs).empty());
        AskToClose(box);
        EXPECT_TRUE(refused->WaitForEnd());
        EXPECT_EQ(FindWindow(refused->pid, "Brolavek"), 0u);
        ASSERT_TRUE(running.Running());
        EndProgram(running);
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
