// The configuration file under kill -9: a child process commits it over and over and is
// killed at random moments; the file must always hold one commit whole.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "app/ConfigText.h"
#include "platform/Files.h"
#include "tests/support/TestHome.h"

namespace {

constexpr int kKeys = 40;
constexpr int kKills = 300;

std::string KeyName(int i) {
    return "okno" + std::to_string(i % 4) + "/k" + std::to_string(i);
}

// One commit of generation g: every key holds g, a text whose length follows g, and the
// channel group saved anew the way the channel list saves it, holding one entry named g.
void WriteGeneration(long g) {
    for (int i = 0; i < kKeys; ++i) {
        WriteNumber(KeyName(i), g);
    }
    WriteText("tekst", std::string(static_cast<size_t>(g % 700), 'x'));
    if (AppConfig->HasGroup(Key::ChannelGroupTemp)) {
        AppConfig->DeleteGroup(Key::ChannelGroupTemp);
    }
    WriteText(std::string(Key::ChannelGroupTemp) + "/" + std::to_string(g), "http://kanal/");
    AppConfig->DeleteGroup(Key::ChannelGroup);
    AppConfig->RenameGroup(Key::ChannelGroupTemp, Key::ChannelGroup);
    CommitConfig();
}

// The child: commits generation after generation and reports each one once it is on disk.
[[noreturn]] void CommitForEver(int report, long from) {
    OpenAppConfig();
    for (long g = from + 1;; ++g) {
        WriteGeneration(g);
        if (write(report, &g, sizeof g) != sizeof g) {
            _exit(1);
        }
    }
}

// The generation the file holds whole, or -1 when it is missing, damaged or mixed.
long GenerationOnDisk(const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        return -1;
    }
    const ConfigText text(bytes);
    if (!text.UnreadableLines().empty()) {
        return -1;
    }
    const std::string readable = text.ReadableText();
    wxMemoryInputStream stream(readable.data(), readable.size());
    wxFileConfig file(stream, wxConvUTF8);
    const long g = file.ReadLong(KeyName(0), -1);
    for (int i = 0; i < kKeys; ++i) {
        if (file.ReadLong(KeyName(i), -2) != g) {
            return -1;
        }
    }
    const std::vector<std::string> channels = text.EntryNames(Key::ChannelGroup);
    const bool whole = file.Read("tekst", "?").length() == static_cast<size_t>(g % 700) &&
                       channels == std::vector<std::string>{std::to_string(g)} &&
                       file.Read("wersja", "") == "9.9" && !file.HasGroup(Key::ChannelGroupTemp);
    return whole ? g : -1;
}

// Reads what the child reported, waiting up to `timeoutMs` for the first report; the last
// generation reported, or `last` when nothing came.
long ReadReports(int pipe, long last, int timeoutMs) {
    pollfd waiting{pipe, POLLIN, 0};
    while (poll(&waiting, 1, timeoutMs) > 0) {
        long g = 0;
        if (read(pipe, &g, sizeof g) != sizeof g) {
            break;
        }
        last = g;
        timeoutMs = 0;
    }
    return last;
}

TEST(ConfigUnderKill, TheFileHoldsTheOldOrTheNewCommitWholeAfterEveryKill) {
    TestHome home;
    const std::string path = home.ConfigFile();
    const std::string folder = home.Path() + "/.config";
    OpenAppConfig();
    WriteGeneration(0);
    CloseAppConfig();
    // A key the program never writes, set outside it: it must survive every kill too.
    WriteFileText(path, "wersja=9.9\n" + ReadFileText(path));
    ASSERT_EQ(GenerationOnDisk(path), 0);

    std::mt19937 random(20240615);
    std::uniform_int_distribution<int> moment(0, 4000);
    long onDisk = 0;
    int keptOld = 0, foundNew = 0, damaged = 0, leftovers = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipes[2];
        ASSERT_EQ(pipe(pipes), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipes[0]);
            CommitForEver(pipes[1], onDisk);
        }
        close(pipes[1]);
        // Once it commits, let it run on for a random while and kill it there.
        long reported = ReadReports(pipes[0], onDisk, 20000);
        ASSERT_NE(reported, onDisk) << "the child committed nothing";
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        reported = ReadReports(pipes[0], reported, 0);
        close(pipes[0]);

        const long found = GenerationOnDisk(path);
        if (found == reported) {
            ++keptOld;
        } else if (found == reported + 1) {
            ++foundNew;
        } else {
            ++damaged;
            ADD_FAILURE() << "kill " << kill << ": the file holds " << found << " after "
                          << reported << " was committed";
            break;
        }
        onDisk = found;
        // What the next start removes.
        leftovers += RemoveLeftoverTemporaryFiles(folder);
    }
    std::cout << "kills " << keptOld + foundNew + damaged << ": last committed content found "
              << keptOld << " times, the one being committed " << foundNew
              << " times, damaged or missing " << damaged << "; temporary files left " << leftovers
              << ", all removed" << std::endl;
    EXPECT_EQ(damaged, 0);
    EXPECT_EQ(keptOld + foundNew, kKills);
}

}  // namespace
