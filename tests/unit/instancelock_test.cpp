#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/InstanceLock.h"
#include "tests/support/Permissions.h"
#include "tests/support/TestHome.h"

namespace fs = std::filesystem;

namespace {

using State = InstanceLock::State;

// What another process gets when it asks for the lock now.
State TakenInAnotherProcess(const std::string& folder, const std::string& name) {
    const pid_t child = fork();
    if (child == 0) {
        InstanceLock lock;
        _exit(static_cast<int>(lock.Take(folder, name)));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return static_cast<State>(WEXITSTATUS(status));
}

// A process that takes the lock, starts `program` (which lives on), reports and then waits
// to be killed. Returns its process number once it holds the lock.
pid_t HolderThatStarts(const std::string& folder, const std::vector<std::string>& program,
                       pid_t& started) {
    int report[2];
    if (pipe(report) != 0) {
        return -1;
    }
    const pid_t holder = fork();
    if (holder == 0) {
        close(report[0]);
        InstanceLock lock;
        pid_t child = 0;
        if (lock.Take(folder, "blokada") == State::Held && !program.empty()) {
            // Until it has started the program, the child holds the lock as its parent does:
            // the report waits for the exec, which closes this pipe.
            int execSeen[2];
            if (pipe2(execSeen, O_CLOEXEC) != 0) {
                _exit(1);
            }
            child = fork();
            if (child == 0) {
                std::vector<char*> arguments;
                for (const std::string& argument : program) {
                    arguments.push_back(const_cast<char*>(argument.c_str()));
                }
                arguments.push_back(nullptr);
                execvp(arguments[0], arguments.data());
                _exit(127);
            }
            close(execSeen[1]);
            char nothing;
            (void)!read(execSeen[0], &nothing, 1);
            close(execSeen[0]);
        }
        (void)!write(report[1], &child, sizeof child);
        pause();
        _exit(0);
    }
    close(report[1]);
    started = 0;
    const bool reported = read(report[0], &started, sizeof started) == sizeof started;
    close(report[0]);
    return reported ? holder : -1;
}

}  // namespace

TEST(InstanceLock, OneProcessHoldsItAtATimeAndReleasesItWhenDone) {
    TestHome home;
    const std::string folder = home.Path() + "/nowy/folder";
    {
        InstanceLock lock;
        ASSERT_EQ(lock.Take(folder, "blokada"), State::Held);
        EXPECT_EQ(lock.Take(folder, "blokada"), State::Held);
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_EQ(TakenInAnotherProcess(folder, "blokada"), State::HeldElsewhere);
        // Another name is another lock.
        EXPECT_EQ(TakenInAnotherProcess(folder, "inna"), State::Held);
    }
    EXPECT_EQ(TakenInAnotherProcess(folder, "blokada"), State::Held);
    // The file is only the thing locked: nothing is written into it.
    EXPECT_EQ(fs::file_size(folder + "/blokada"), 0u);
}

// A holder killed with -9 holds nothing any more, even while a program it started (a
// browser it opened a link in) still runs.
TEST(InstanceLock, AKilledHolderHoldsNothingThoughWhatItStartedRunsOn) {
    TestHome home;
    const std::string folder = home.Path();
    pid_t started = 0;
    const pid_t holder = HolderThatStarts(folder, {"sleep", "600"}, started);
    ASSERT_GT(holder, 0);
    ASSERT_GT(started, 0);
    EXPECT_EQ(TakenInAnotherProcess(folder, "blokada"), State::HeldElsewhere);

    ASSERT_EQ(kill(holder, SIGKILL), 0);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(kill(started, 0), 0) << "the started program ended with its holder";
    EXPECT_EQ(TakenInAnotherProcess(folder, "blokada"), State::Held);
    kill(started, SIGKILL);
}

TEST(InstanceLock, AFolderThatCannotBeUsedLeavesItUnavailableAndAReadOnlyOneStillLocks) {
    TestHome home;
    PermissionsApply permissions;
    const std::string blocked = home.Path() + "/plik";
    WriteFileText(blocked, "nie folder");
    InstanceLock lock;
    EXPECT_EQ(lock.Take(blocked, "blokada"), State::Unavailable);

    const std::string readOnly = home.Path() + "/tylko-odczyt";
    fs::create_directories(readOnly);
    WriteFileText(readOnly + "/blokada", "");
    ASSERT_EQ(chmod(readOnly.c_str(), 0500), 0);
    ASSERT_EQ(chmod((readOnly + "/blokada").c_str(), 0400), 0);
    EXPECT_EQ(lock.Take(readOnly, "blokada"), State::Held);
    EXPECT_EQ(TakenInAnotherProcess(readOnly, "blokada"), State::HeldElsewhere);
    chmod(readOnly.c_str(), 0700);
}
