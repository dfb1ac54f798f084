#pragma once

// Channel states: what a channel is and where it stands in its life cycle.
enum ChannelState : int {
    CHANNEL_DISABLED = 0,     // built-in channel switched off by the start-channel choice
    CHANNEL_UPDATING = 1,     // an update of the channel is running
    CHANNEL_CANDIDATE = 5,    // a source the user named, under test before it is added
    CHANNEL_UNAVAILABLE = 8,  // the last update failed
    CHANNEL_ALERT = 10,       // the alert channel (also the temporary version channel)
    CHANNEL_MAIN = 11,        // an enabled built-in leading channel (top news, top sport)
    CHANNEL_USER = 12,        // a user channel
    CHANNEL_PARTNER = 15,     // an enabled built-in partner channel (all news, all sport)
};

// Results of parsing, loading from the cache and updating a feed.
enum FeedResult : int {
    FEED_NOT_RSS = 2,
    FEED_NEW_CONTENT = 3,
    FEED_UNCHANGED = 4,
    FEED_DOWNLOAD_FAILED = 6,
    FEED_NO_CACHE = 7,
};

// Whether the feed read as RSS: new content or unchanged.
inline bool IsFeedRead(int result) {
    return result == FEED_NEW_CONTENT || result == FEED_UNCHANGED;
}

// Values of a channel's seen map.
enum ItemMark : int {
    ITEM_NEW = 10000,   // met and not yet acknowledged
    ITEM_SEEN = 10002,  // acknowledged or shown
};

// Kinds of channel update.
enum UpdateKind : int {
    UPDATE_PLAIN = 0,
    UPDATE_PAIR_MAIN = 1,
    UPDATE_PAIR_PARTNER = 2,
};

// Results of the channel-list operations and of the refresh cycle.
enum ListResult : int {
    ADD_OK = 100,
    ADD_DUPLICATE = 101,
    REMOVE_OK = 103,
    REFRESH_BUSY = 107,
    REFRESH_DONE = 108,
    REFRESH_FAILED = 109,
};

// Start-channel choices (configuration "kanalStartowyNr") and the list's fixed layout.
enum StartChoice : int { START_NEWS = 0, START_SPORT = 1, START_BOTH = 2 };
constexpr int FIRST_USER_CHANNEL = 5;
constexpr int MAX_CHANNELS = 15;
constexpr int MAX_FEED_ITEMS = 100;
