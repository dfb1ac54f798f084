#pragma once

#include <string>
#include <vector>

// An RSS feed the size and shape of a news site's: UTF-8 with Polish letters, headlines of
// some eight words, descriptions of a few sentences in escaped markup, dates, guids and a
// category. Items are numbered; the feed lists `items` of them, newest (highest) first,
// starting from `firstItem`, so a later call with a higher `firstItem` is the same feed
// with fresh news on top. An image block names `imageUrl` when it is not empty. The same
// arguments always give the same text.
std::string RealisticFeed(const std::string& title, const std::string& site,
                          const std::string& imageUrl, int items, int firstItem = 0);

// A feed of the benchmarks: its path on the portal and its title.
struct BenchFeed {
    std::string path;
    std::string title;
    bool builtin;  // one of the portal's four built-in feeds, else one of the user's own
};

// The fourteen feeds of the benchmarks besides the alert feed: the four built-in ones and
// ten of the user's own, so that with the alert feed the program follows fifteen channels,
// as many as it allows.
const std::vector<BenchFeed>& BenchFeeds();

// The site a feed's items link to (never fetched).
std::string BenchFeedSite(const BenchFeed& feed);

// How many items each of them lists: a busy news site's feed.
constexpr int BENCH_FEED_ITEMS = 60;
