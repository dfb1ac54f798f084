// Times the parse of a 100-item feed on the program's matchers and the same parse on
// glibc's POSIX engine, side by side, and prints both and their ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "feeds/Channel.h"
#include "feeds/FeedParser.h"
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

}  // namespace

int main() {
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
    return fast.items == reference.items && fast.result == reference.result ? 0 : 1;
}
