#pragma once

#include <string>
#include <vector>

// One item of a feed. Texts are code page 1250 byte strings.
class NewsItem {
  public:
    // Stores the fields and decodes "&lt;", "&amp;" and "&gt;" in the description, in
    // that order. Copies keep the description as it is.
    NewsItem(std::string itemTitle, std::string itemLink, std::string itemDescription,
             std::string itemEnclosureUrl, std::string itemImageFile, std::string itemImageCaption,
             std::string itemKeySuffix, int itemState);

    // The key under which the seen map knows this item: link + ":::" + key suffix.
    std::string GetKey() const { return link + ":::" + keySuffix; }

    std::string title;
    std::string link;
    std::string description;
    std::string keySuffix;
    std::string enclosureUrl;
    std::string imageFile;
    std::string imageCaption;
    int state;
};

// Items in feed order; the array owns them and adding one stores a copy.
using ItemArray = std::vector<NewsItem>;

// Replaces every occurrence of `from` in `text` by `to`, scanning left to right without
// rescanning what was inserted. Returns the number of replacements.
size_t ReplaceAll(std::string& text, const std::string& from, const std::string& to);
