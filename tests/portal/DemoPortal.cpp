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
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

#include "feeds/NewsItem.h"
#include "tests/support/TestPortal.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool IsText(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".xml" || extension == ".cnf" || extension == ".jsp" ||
           extension == ".htm" || extension == ".html";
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
    // Wait for the end signals in sigwait below rather than in handlers.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    TestPortal portal(argc > 2 ? std::stoi(argv[2]) : 0);
    const fs::path root = argv[1];
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::string body = ReadBytes(entry.path());
        if (IsText(entry.path())) {
            ReplaceAll(body, "{PORTAL}", portal.Host());
        }
        const std::string path = "/" + fs::relative(entry.path(), root).generic_string();
        portal.Serve(path, body);
        if (path == "/aliasy/statsB.jsp") {
            portal.Serve(path + "?sarg=int", body);
        }
    }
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
