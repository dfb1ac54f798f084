/*
 * Flattens a channel and its parse result into one text: the result, then nine header fields each
 * after a "|", then for items and then newItems a "#count" line and one "|"-joined line per item,
 * and last the number of seen entries.
 */
#include "tests/support/ChannelSnapshot.h"

#include "feeds/Channel.h"

std::string ChannelSnapshot(const Channel& channel, int result) {
    std::string out = std::to_string(result);
    for (const std::string* field : {&channel.lastBuildDate, &channel.encoding, &channel.title,
                                     &channel.link, &channel.description, &channel.imageTitle,
                                     &channel.imageLink, &channel.imageUrl, &channel.imageFile}) {
        out += "|" + *field;
    }
    for (const ItemArray* items : {&channel.items, &channel.newItems}) {
        out += "\n#" + std::to_string(items->size());
        for (const NewsItem& item : *items) {
            out += "\n" + item.title + "|" + item.link + "|" + item.description + "|" +
                   item.enclosureUrl + "|" + item.imageFile + "|" + item.imageCaption;
        }
    }
    return out + "\n" + std::to_string(channel.seenItems.size());
}
