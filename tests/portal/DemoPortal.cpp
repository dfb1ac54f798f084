// Serves a folder of sample portal content on 127.0.0.1 until interrupted, so the program
// can be shown working without the portal's real servers. Every file is served at its
// path within the folder; "{PORTAL}" in text files becomes this server's host and port.
// With "--log", every answered request is written after the port line as
// "<monotonic clock in ns> <path>", for the benchmark to see what a reader fetched and when.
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
    // Wait for the end signals in sigwait below rather than in handlers.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    TestPortal portal(argc > 2 ? std::stoi(argv[2]) : 0);
    ServeSampleFolder(portal, argv[1]);
    std::printf("%d\n", portal.Port());
    std::fflush(stdout);
    if (logRequests) {
        portal.OnAnswered([](const std::string& path) {
            static std::mutex output;
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::lock_guard<std::mutex> guard(output);
            std::printf("%lld %s\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                        path.c_str());
            std::fflush(stdout);
        });
    }

    int received = 0;
    sigwait(&endSignals, &received);
    return 0;
}
