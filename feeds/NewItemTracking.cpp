/*
 * Tracks which of a channel's items are new through the seen map, keyed by each item's GetKey:
 * parsing adds unmet items as ITEM_NEW, and MarkAllSeen rebuilds the map from the current items
 * only.
 */
#include "feeds/Channel.h"

bool Channel::CheckItemNew(const NewsItem& item, bool add) {
    const std::string key = item.GetKey();
    auto found = seenItems.find(key);
    if (found == seenItems.end()) {
        if (add) {
            newItems.push_back(item);
            seenItems.emplace(key, ITEM_NEW);
        }
        return true;
    }
    return found->second == ITEM_NEW;
}

bool Channel::IsItemNew(int index) {
    if (index < 0 || static_cast<size_t>(index) >= items.size()) {
        return false;
    }
    return CheckItemNew(items[index], false);
}

void Channel::MarkAllSeen() {
    // Clearing first drops the keys of items gone from the feed.
    seenItems.clear();
    for (const NewsItem& item : items) {
        seenItems[item.GetKey()] = ITEM_SEEN;
    }
    newItems.clear();
}
