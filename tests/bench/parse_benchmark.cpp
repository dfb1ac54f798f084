// Times the parse of a 100-item feed on the program's matchers and the same parse on
// glibc's POSIX engine, side by side, and prints both and their ratio. Then times what
// start-up reads of a configuration of 1 MiB, the largest it reads: the store opened and
// the addresses of its channels read in their written order.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <wx/init.h>

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "feeds/Channel.h"
#include "feeds/FeedParser.h"
#include "platform/Files.h"
#include "tests/support/ReferencePatterns.h"
#include "tests/support/SampleFeed.h"

namespace {

struct Timing {
    double median, best;
    int result;
    size_t items;
};

// Parses the text into a fresh channel `runs` times; microseconds per parse.
Timing Measure(const std::string& text, const FeedMatchers& matchers, int runs) {
    std::vector<double> times;
    Timing timing{};
    for (int i = 0; i < runs; ++i) {
        Channel channel("http://rss.brolavek.pl/pub/rss/topnews.xml", "", CHANNEL_MAIN);
        const auto start = std::chrono::steady_clock::now();
        timing.result = ParseFeed(channel, text, true, matchers, OfflineSurroundings);
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        timing.items = channel.items.size();
    }
    std::sort(times.begin(), times.end());
    timing.median = times[times.size() / 2];
    timing.best = times.front();
    return timing;
}

// A configuration just under 1 MiB: a few settings, then thousands of channels, as a hand
// edit or a generating script may leave it. Returns how many channels it holds.
size_t WriteCrowdedConfiguration(const std::string& path) {
    std::string text = "oknostart=2\nautostart=1\n[brolavekOkno]\npos.x=10\npos.y=20\n[" +
                       std::string(Key::ChannelGroup) + "]\n";
    size_t channels = 0;
    for (;;) {
        const std::string id = std::to_string(100000 + channels);
        const std::string line = id + "=http://kanaly.example.pl/rss/" + id + ".xml\n";
        if (text.size() + line.size() > 1024 * 1024) {
            break;
        }
        text += line;
        ++channels;
    }
    WriteFileAtomically(path, text);
    return channels;
}

// Opens the configuration and reads every channel's address `runs` times; milliseconds
// per read.
Timing MeasureConfigurationRead(int runs) {
    std::vector<double> times;
    Timing timing{};
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        OpenAppConfig();
        size_t addresses = 0;
        for (const std::string& name : EntryNamesInWrittenOrder(Key::ChannelGroup)) {
            addresses += !ReadStoredText(std::string(Key::ChannelGroup) + "/" + name).empty();
        }
        CloseAppConfig();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        timing.items = addresses;
    }
    std::sort(times.begin(), times.end());
    timing.median = times[times.size() / 2];
    timing.best = times.front();
    return timing;
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer initializer(argc, argv);
    const std::string feed = SampleFeed(100);

    Measure(feed, FastMatchers, 20);  // warms the caches and the code page tables
    const Timing fast = Measure(feed, FastMatchers, 500);
    const Timing reference = Measure(feed, ReferenceMatchers, 30);

    std::printf("feed: %zu bytes, %zu items parsed (result %d and %d)\n", feed.size(), fast.items,
                fast.result, reference.result);
    std::printf("the parse, hand-written matchers:      median %8.1f us, best %8.1f us\n",
                fast.median, fast.best);
    std::printf("same parse on glibc's POSIX engine:    median %8.1f us, best %8.1f us\n",
                reference.median, reference.best);
    std::printf("ratio (median): %.1fx faster\n", reference.median / fast.median);

    // In a folder of its own, never the user's configuration.
    std::string folder =
        (std::filesystem::temp_directory_path() / "brolavek-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        return 1;
    }
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    const size_t channels = WriteCrowdedConfiguration(ConfigFilePath());
    const Timing config = MeasureConfigurationRead(5);
    std::filesystem::remove_all(folder);
    std::printf("configuration of 1 MiB, %zu channels (%zu read): median %8.1f ms, best %8.1f ms\n",
                channels, config.items, config.median, config.best);

    return fast.items == reference.items && fast.result == reference.result &&
                   config.items == channels
               ? 0
               : 1;
}
