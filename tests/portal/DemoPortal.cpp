// Serves a folder of sample portal content on 127.0.0.1 until interrupted, so the program
// can be shown working without the portal's real servers. Every file is served at its
// path within the folder; "{PORTAL}" in text files becomes this server's host and port.
// With "--log", every answered request is written after the port line as
// "<monotonic clock in ns> <path>", for the benchmark to see what a reader fetched and when.
// On SIGHUP it reads the folder again, so that a file changed there is served from then on;
// with "--log" it then writes "<monotonic clock in ns> reread".
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>

#include "tests/support/SamplePortal.h"
#include "tests/support/TestPortal.h"

namespace fs = std::filesystem;

namespace {

long long Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One line of the log; lines come from the server's threads and from the main one.
void LogLine(const std::string& what) {
    static std::mutex output;
    std::lock_guard<std::mutex> guard(output);
    std::printf("%lld %s\n", Now(), what.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const char* program = argv[0];
    const bool logRequests = argc > 1 && std::strcmp(argv[1], "--log") == 0;
    if (logRequests) {
        --argc;
        ++argv;
    }
    if (argc < 2 || !fs::is_directory(argv[1])) {
        std::fprintf(stderr, "Użycie: %s [--log] KATALOG_Z_PRZYKŁADAMI [PORT]\n", program);
        return 2;
    }
    // Wait for the end signals, and for the one to read the folder again, in sigwait below
    // rather than in handlers.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    TestPortal portal(argc > 2 ? std::stoi(argv[2]) : 0);
    const std::string root = argv[1];
    ServeSampleFolder(portal, root);
    std::printf("%d\n", portal.Port());
    std::fflush(stdout);
    if (logRequests) {
        portal.OnAnswered(LogLine);
    }

    for (;;) {
        int received = 0;
        sigwait(&signals, &received);
        if (received != SIGHUP) {
            return 0;
        }
        ServeSampleFolder(portal, root);
        if (logRequests) {
            LogLine("reread");
        }
    }
}
