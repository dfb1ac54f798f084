#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "feeds/FeedCodes.h"
#include "feeds/NewsItem.h"

// Item key to ITEM_NEW or ITEM_SEEN.
using SeenItemMap = std::unordered_map<std::string, int>;

// The channel id: djb2 over the bytes of the text, each byte taken as a signed char,
// with 32-bit wrap-around.
int32_t HashString(const std::string& text);

// One RSS feed that the program follows. Texts are code page 1250 byte strings; the
// URL and the file paths are as the user and the file system give them.
class Channel {
  public:
    Channel(std::string feedUrl, std::string feedLabel, int startState);

    // FilesDir + prefix + id + "." + extension; a negative id gives a leading "-".
    std::string GetCacheFileName(const std::string& extension, const std::string& prefix) const;

    // New-item tracking. CheckItemNew tells whether the item counts as new; asked to add,
    // it records an unknown item as new and keeps a copy of it in newItems.
    bool CheckItemNew(const NewsItem& item, bool add);
    bool IsItemNew(int index);
    void MarkAllSeen();
    // Records that the item with this key has been shown.
    void MarkSeen(const std::string& key) { seenItems[key] = ITEM_SEEN; }

    // Parsing, updating and pages; each lives in the file of its own subject.
    int Parse(const std::string& text, bool withItems);
    int LoadFromCache(bool withItems);
    // Parses a feed's text as LoadFromCache parses the cached file.
    int LoadFeedText(const std::string& text, bool withItems);
    int Update(int kind);
    void RefreshPair(int partnerIndex);
    std::shared_ptr<Channel> CreatePartner(bool withItems, const std::string& url, int state);
    void BuildItemsPage(bool force);
    // The items page as BuildItemsPage writes it, made in memory; false without its
    // template.
    bool MakeItemsPage(std::string& page) const;

    int state;
    ItemArray items;
    ItemArray newItems;
    const std::string url;
    std::string label;
    std::string pagePath;
    bool loaded = false;
    const int32_t id;
    SeenItemMap seenItems;
    std::string lastBuildDate;
    std::string title;
    std::string link;
    std::string description;
    std::string encoding;
    std::string imageTitle;
    std::string imageUrl;
    std::string imageFile;
    std::string imageLink;
    // How many items the pair exchange added to `items` (the partner's copies at the end
    // of a main's list, the main's lead copy at the head of a partner's list).
    size_t exchangedItems = 0;
};

// The channels of the list, in order. Channels are shared so that an operation that is
// running on a channel keeps it alive even when a handler removes it from the list.
using ChannelPtr = std::shared_ptr<Channel>;
using ChannelArray = std::vector<ChannelPtr>;
// Feed URL (exact text) to channel; it does not own the channels.
using ChannelUrlMap = std::unordered_map<std::string, Channel*>;
