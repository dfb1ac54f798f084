// Serves a folder of sample portal content on 127.0.0.1 until interrupted, so the program
// can be shown working without the portal's real servers. Every file is served at its
// path within the folder; "{PORTAL}" in text files becomes this server's host and port.
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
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
    if (argc < 2 || !fs::is_directory(argv[1])) {
        std::fprintf(stderr, "Użycie: %s KATALOG_Z_PRZYKŁADAMI [PORT]\n", argv[0]);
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

    int received = 0;
    sigwait(&endSignals, &received);
    return 0;
}
