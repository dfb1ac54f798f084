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

NewsItem::NewsItem(std::string title, std::string link, std::string description,
                   std::string enclosureUrl, std::string imageFile, std::string imageCaption,
                   std::string keySuffix, int state)
    : title(std::move(title)),
      link(std::move(link)),
      description(std::move(description)),
      keySuffix(std::move(keySuffix)),
      enclosureUrl(std::move(enclosureUrl)),
      imageFile(std::move(imageFile)),
      imageCaption(std::move(imageCaption)),
      state(state) {
    ReplaceAll(this->description, "&lt;", "<");
    ReplaceAll(this->description, "&amp;", "&");
    ReplaceAll(this->description, "&gt;", ">");
}
