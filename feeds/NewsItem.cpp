/*
 * Builds feed items and provides the string replacement used to unescape item descriptions and, in
 * the parser, to strip CDATA markers.
 */
#include "feeds/NewsItem.h"

#include <utility>

size_t ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) {
        return 0;
    }
    size_t count = 0;
    std::string::size_type pos = text.find(from);
    if (pos == std::string::npos) {
        return 0;
    }
    // Output goes to a separate string that is then swapped in, so inserted text is never
    // searched; replacing "a" by "aa" in "aa" gives "aaaa" and returns 2.
    std::string out;
    out.reserve(text.size());
    std::string::size_type start = 0;
    while (pos != std::string::npos) {
        out.append(text, start, pos - start);
        out += to;
        start = pos + from.size();
        ++count;
        pos = text.find(from, start);
    }
    out.append(text, start, std::string::npos);
    text.swap(out);
    return count;
}

NewsItem::NewsItem(std::string itemTitle, std::string itemLink, std::string itemDescription,
                   std::string itemEnclosureUrl, std::string itemImageFile,
                   std::string itemImageCaption, std::string itemKeySuffix, int itemState)
    : title(std::move(itemTitle)),
      link(std::move(itemLink)),
      description(std::move(itemDescription)),
      keySuffix(std::move(itemKeySuffix)),
      enclosureUrl(std::move(itemEnclosureUrl)),
      imageFile(std::move(itemImageFile)),
      imageCaption(std::move(itemImageCaption)),
      state(itemState) {
    // Decoding "&amp;" after "&lt;" turns "&amp;lt;" into "&lt;" rather than "<".
    ReplaceAll(description, "&lt;", "<");
    ReplaceAll(description, "&amp;", "&");
    ReplaceAll(description, "&gt;", ">");
}
