// Writes the benchmarks' feeds into a copy of the sample portal's folder, to be served by
// the demo portal, and lists them on standard output as "<builtin|user> <path> <title>".
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/bench/RealisticFeed.h"

int main(int argc, char** argv) {
    if (argc != 2 || !std::filesystem::is_directory(argv[1])) {
        std::fprintf(stderr, "Użycie: %s KATALOG_PORTALU\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    for (const BenchFeed& feed : BenchFeeds()) {
        const std::filesystem::path file = root / feed.path.substr(1);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        // The demo portal puts its own address in place of "{PORTAL}".
        out << RealisticFeed(feed.title, BenchFeedSite(feed), "http://{PORTAL}/obrazki/kanal.gif",
                             BENCH_FEED_ITEMS);
        if (!out.flush()) {
            std::fprintf(stderr, "Nie można zapisać %s\n", file.c_str());
            return 1;
        }
        std::printf("%s %s %s\n", feed.builtin ? "builtin" : "user", feed.path.c_str(),
                    feed.title.c_str());
    }
    return 0;
}
