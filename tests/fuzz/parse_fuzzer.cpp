// The parse on any text, twice in a row on one channel as the refresh does, and the same
// parse on the POSIX engine's matchers, which must leave the same channel.
#include <cstdint>
#include <string>

#include "feeds/Channel.h"
#include "feeds/FeedParser.h"
#include "tests/fuzz/FuzzSetup.h"
#include "tests/support/ChannelSnapshot.h"
#include "tests/support/ReferencePatterns.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetUpFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool withItems = size % 4 != 0;
    Channel ours("http://rss.brolavek.pl/pub/rss/topnews.xml", "", CHANNEL_MAIN);
    Channel reference(ours.url, "", CHANNEL_MAIN);
    int oursResult = 0, referenceResult = 0;
    for (int pass = 0; pass < 2; ++pass) {
        oursResult = ParseFeed(ours, text, withItems, FastMatchers, OfflineSurroundings);
        referenceResult =
            ParseFeed(reference, text, withItems, ReferenceMatchers, OfflineSurroundings);
    }
    RequireSame(ChannelSnapshot(ours, oursResult), ChannelSnapshot(reference, referenceResult),
                "the parse");
    return 0;
}
