#pragma once

#include <string>

// Builds the text of an RSS feed for tests.
struct FeedText {
    std::string title = "Kanał";
    std::string link = "http://example.org/";
    std::string imageUrl;  // an image block when not empty
    std::string buildDate;
    std::string itemPrefix = "http://example.org/a/";
    int firstItem = 0;
    int items = 3;

    std::string Build() const {
        std::string text =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss version=\"2.0\">"
            "<channel>\n<title>" +
            title + "</title>\n<link>" + link + "</link>\n<description>Opis kanału</description>\n";
        if (!buildDate.empty()) {
            text += "<lastBuildDate>" + buildDate + "</lastBuildDate>\n";
        }
        if (!imageUrl.empty()) {
            text += "<image><title>" + title + "</title><url>" + imageUrl + "</url><link>" + link +
                    "</link></image>\n";
        }
        for (int i = firstItem; i < firstItem + items; ++i) {
            const std::string n = std::to_string(i);
            text += "<item><title>Wiadomość " + n + "</title><link>" + itemPrefix + n +
                    "</link><description>Treść " + n + "</description></item>\n";
        }
        return text + "</channel></rss>\n";
    }
};

// The text of a feed with that title and that many items, whose links are the prefix and
// the item's number.
inline std::string SimpleFeed(const std::string& title, const std::string& itemPrefix, int items) {
    FeedText feed;
    feed.title = title;
    feed.itemPrefix = itemPrefix;
    feed.items = items;
    return feed.Build();
}
