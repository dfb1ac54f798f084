/*
 * Checks the channel and item records apart from parsing: the string hash that gives a channel its
 * id, cache file names built from that id, a new channel's defaults, the entity decoding a
 * NewsItem applies to its description, and item keys. The tracking tests then follow how
 * CheckItemNew, MarkSeen, IsItemNew and MarkAllSeen keep seenItems and newItems in step. An item's
 * key is its link, three colons and its suffix, and the tests use such keys directly in seenItems.
 */
#include <gtest/gtest.h>

#include "app/AppValues.h"
#include "feeds/Channel.h"

TEST(HashString, MatchesKnownIds) {
    struct Case {
        std::string text;
        int32_t id;
    } cases[] = {
        {"abc", 193485963}, {"", 5381}, {"\xB1", 177494},  // the byte counts as -79
    };
    // The expected ids fit starting at 5381 and multiplying by 33 before adding each byte: "abc"
    // gives 5381·33+97=177670, then 177670·33+98=5863208, then 5863208·33+99=193485963, and empty
    // text stays 5381.
    for (const Case& c : cases) {
        EXPECT_EQ(HashString(c.text), c.id) << c.text;
    }
}

TEST(Channel, CacheFileNamesUseTheSignedId) {
    // GetCacheFileName builds on the global FilesDir, set here directly.
    FilesDir = "/data/pliki/";
    Channel positive("abc", "", CHANNEL_USER);
    EXPECT_EQ(positive.GetCacheFileName("xml", ""), "/data/pliki/193485963.xml");
    // The prefix goes before the id and the extension after a dot.
    EXPECT_EQ(positive.GetCacheFileName("jpg", "Z"), "/data/pliki/Z193485963.jpg");

    // Find a URL whose id is negative: its files begin with "-".
    std::string url = "http://example.org/feed";
    while (HashString(url) >= 0) {
        url += "x";
    }
    Channel negative(url, "", CHANNEL_USER);
    // The id is widened to 64 bits so that negating it cannot overflow; "-" plus its magnitude
    // spells the same text as the signed id.
    EXPECT_EQ(negative.GetCacheFileName("*", ""),
              "/data/pliki/-" + std::to_string(-static_cast<int64_t>(negative.id)) + ".*");
}

TEST(Channel, StartsEmptyAndNotLoaded) {
    Channel channel("http://a/", "test", CHANNEL_CANDIDATE);
    EXPECT_EQ(channel.state, CHANNEL_CANDIDATE);
    EXPECT_EQ(channel.label, "test");
    EXPECT_FALSE(channel.loaded);
    EXPECT_TRUE(channel.items.empty());
    EXPECT_TRUE(channel.title.empty());
    // The id is the hash of the channel's URL.
    EXPECT_EQ(channel.id, HashString("http://a/"));
}

TEST(NewsItem, DecodesThreeEntitiesOfTheDescriptionInOrder) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"&lt;b&gt;x&lt;/b&gt;", "<b>x</b>"},
        {"a &amp;lt; b", "a &lt; b"},  // "&amp;" is decoded after "&lt;"
        {"a &amp;gt; b", "a > b"},     // ... but before "&gt;"
        {"&quot;&#8222;", "&quot;&#8222;"},
    };
    // Only &lt;, &amp; and &gt; are decoded; &quot; and numeric references pass through.
    for (const Case& c : cases) {
        // The title is kept as given, undecoded.
        NewsItem item("t&lt;", "l", c.in, "", "", "", "", ITEM_SEEN);
        EXPECT_EQ(item.description, c.out) << c.in;
        EXPECT_EQ(item.title, "t&lt;");
    }
}

TEST(NewsItem, CopyKeepsTheDescriptionAsItIs) {
    NewsItem item("t", "l", "&amp;lt;", "", "", "", "", ITEM_SEEN);
    // The constructor decodes once: "&amp;lt;" becomes "&lt;".
    ASSERT_EQ(item.description, "&lt;");
    ItemArray copies;
    copies.push_back(item);
    // Copying does not decode again, so "&lt;" does not turn into "<".
    EXPECT_EQ(copies[0].description, "&lt;");
}

TEST(NewsItem, KeyIsLinkAndSuffix) {
    // An empty suffix still leaves the key ending in three colons.
    EXPECT_EQ(NewsItem("t", "http://x/1", "", "", "", "", "", 0).GetKey(), "http://x/1:::");
    EXPECT_EQ(NewsItem("t", "http://x/1", "", "", "", "", "s", 0).GetKey(), "http://x/1:::s");
}

namespace {
// An item with only the link varying; its key is the link followed by ":::".
NewsItem Item(const std::string& link) {
    return NewsItem("t", link, "", "", "", "", "", ITEM_SEEN);
}
}  // namespace

TEST(NewItemTracking, UnknownItemIsNewAndCopiedOnlyWhenAdding) {
    Channel channel("u", "", CHANNEL_USER);
    // With adding false the item is reported new but nothing is recorded.
    EXPECT_TRUE(channel.CheckItemNew(Item("a"), false));
    EXPECT_TRUE(channel.seenItems.empty());
    EXPECT_TRUE(channel.newItems.empty());

    EXPECT_TRUE(channel.CheckItemNew(Item("a"), true));
    // Adding records the key as ITEM_NEW and copies the item into newItems.
    EXPECT_EQ(channel.seenItems.at("a:::"), ITEM_NEW);
    ASSERT_EQ(channel.newItems.size(), 1u);

    // The same key again: still new, but no second copy.
    EXPECT_TRUE(channel.CheckItemNew(Item("a"), true));
    EXPECT_EQ(channel.newItems.size(), 1u);

    channel.MarkSeen("a:::");
    // Once the key is marked seen the item is no longer new.
    EXPECT_FALSE(channel.CheckItemNew(Item("a"), true));
}

TEST(NewItemTracking, IsItemNewChecksTheIndex) {
    Channel channel("u", "", CHANNEL_USER);
    channel.items = {Item("a"), Item("b")};
    channel.seenItems["b:::"] = ITEM_SEEN;
    // An unknown key counts as new, and the check does not insert it.
    EXPECT_TRUE(channel.IsItemNew(0));
    EXPECT_TRUE(channel.seenItems.find("a:::") == channel.seenItems.end());
    EXPECT_FALSE(channel.IsItemNew(1));
    // An index past the end or below zero gives false.
    EXPECT_FALSE(channel.IsItemNew(2));
    EXPECT_FALSE(channel.IsItemNew(-1));
}

TEST(NewItemTracking, MarkAllSeenForgetsItemsNoLongerInTheFeed) {
    Channel channel("u", "", CHANNEL_USER);
    channel.items = {Item("gone")};
    // Records "gone" as new before the items are replaced.
    channel.CheckItemNew(channel.items[0], true);
    channel.items = {Item("a"), Item("b")};

    // MarkAllSeen clears newItems and keeps seenItems only for the current items, two entries
    // here.
    channel.MarkAllSeen();
    EXPECT_TRUE(channel.newItems.empty());
    EXPECT_EQ(channel.seenItems.size(), 2u);
    EXPECT_FALSE(channel.IsItemNew(0));
    EXPECT_FALSE(channel.IsItemNew(1));
    // The forgotten item is new again when it comes back.
    EXPECT_TRUE(channel.CheckItemNew(Item("gone"), true));
    EXPECT_EQ(channel.newItems.size(), 1u);
}
