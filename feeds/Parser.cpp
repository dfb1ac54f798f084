#include <optional>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/ConfigKeys.h"
#include "app/TickerApp.h"
#include "feeds/Channel.h"
#include "feeds/Cp1250.h"
#include "feeds/FeedParser.h"
#include "feeds/FeedPatterns.h"
#include "feeds/TagMatch.h"
#include "feeds/TextSearch.h"

const FeedMatchers FastMatchers = {GetTagContent, GetExactTagContent, GetTagAttribute,
                                   HasChannelTag, FindDeclaredEncoding};

namespace {

// Plain text content: no markup, no backslash.
const char kPlainText[] = "[^<\\]*";
const char kWholeElement[] = ".*";
const char kAttributeText[] = "[^<]*";
const char kItem[] = "item";
const std::string kItemEnd = "</item>";

class FeedParse {
  public:
    FeedParse(Channel& parsed, const FeedMatchers& patterns, const FeedSurroundings& around)
        : channel(parsed), matchers(patterns), surroundings(around) {}

    int Run(const std::string& text, bool withItems) {
        if (!matchers.hasChannelTag(text)) {
            return FEED_NOT_RSS;
        }
        ReadBuildDate(text);
        ReadEncoding(text);
        ReadHeader(text);
        const size_t newBefore = channel.newItems.size();
        channel.items.clear();
        if (withItems) {
            ReadItems(decoder->ToCp1250(matchers.exactTagContent(text, kItem, kWholeElement, 0)));
        }
        return channel.newItems.size() > newBefore ? FEED_NEW_CONTENT : FEED_UNCHANGED;
    }

  private:
    std::string Content(const std::string& text, const char* tag) {
        return matchers.tagContent(text, tag, kPlainText, 1);
    }

    // A build date equal to the stored one means the feed is unchanged: its items are
    // read again but none counts as new.
    void ReadBuildDate(const std::string& text) {
        const std::string buildDate = Content(text, "lastBuildDate");
        if (!buildDate.empty()) {
            unchanged = !channel.lastBuildDate.empty() && channel.lastBuildDate == buildDate;
            channel.lastBuildDate = buildDate;
        }
    }

    void ReadEncoding(const std::string& text) {
        std::string declared;
        const bool hasDeclaration = matchers.declaredEncoding(text, declared);
        channel.encoding = hasDeclaration ? declared : "iso8859-2";
        decoder.emplace(text, hasDeclaration, declared);
    }

    // The header is the text before the first item's opening tag (an "<items>" list of an
    // RSS 1.0 feed is part of it); its image block runs from the first tag that begins with
    // "image" to the last "</image>".
    void ReadHeader(const std::string& text) {
        const std::string header =
            decoder->ToCp1250(text.substr(0, FindOpeningTag(text, kItem, 0)));
        channel.title = Content(header, "title");
        channel.description = Content(header, "description");
        channel.link = Content(header, "link");
        const std::string image = matchers.tagContent(header, "image", kWholeElement, 0);
        channel.imageTitle = Content(image, "title");
        channel.imageLink = Content(image, "link");
        channel.imageUrl = Content(image, "url");
        const size_t dot = channel.imageUrl.rfind('.');
        if (dot != std::string::npos) {
            channel.imageFile = channel.GetCacheFileName(channel.imageUrl.substr(dot + 1), "");
        }
    }

    // An item runs from an item's opening tag to the next "</item>"; a "</item>" with no
    // opening tag since the previous one makes none. At most MAX_FEED_ITEMS.
    void ReadItems(const std::string& region) {
        size_t start = FindOpeningTag(region, kItem, 0);
        while (start != std::string::npos &&
               channel.items.size() < static_cast<size_t>(MAX_FEED_ITEMS)) {
            const size_t end = FindText(region, kItemEnd, start);
            if (end == std::string::npos) {
                break;
            }
            std::string itemText = region.substr(start, end - start);
            ReplaceAll(itemText, "<![CDATA[", "");
            ReplaceAll(itemText, "]]>", "");
            AddItem(itemText);
            start = FindOpeningTag(region, kItem, end + kItemEnd.size());
        }
    }

    void AddItem(const std::string& itemText) {
        std::string enclosureUrl, imageFile, caption;
        if (channel.items.empty()) {
            ReadEnclosure(itemText, enclosureUrl, imageFile, caption);
        }
        channel.items.emplace_back(Content(itemText, "title"), TaggedLink(itemText),
                                   Content(itemText, "description"), enclosureUrl, imageFile,
                                   caption, "", ITEM_SEEN);
        if (!unchanged) {
            channel.CheckItemNew(channel.items.back(), true);
        }
    }

    // The first item's picture, fetched at every parse; a failed download leaves the
    // item without one.
    void ReadEnclosure(const std::string& itemText, std::string& url, std::string& imageFile,
                       std::string& caption) {
        url = matchers.tagAttribute(itemText, "enclosure", "url", kAttributeText, 1);
        caption = matchers.tagAttribute(itemText, "enclosure", "description", kAttributeText, 1);
        imageFile = channel.GetCacheFileName("jpg", "Z");
        if (!url.empty() && !surroundings.fetchPicture(imageFile, url)) {
            url.clear();
            imageFile.clear();
            caption.clear();
        }
    }

    // Links to the portal's own articles carry the configured "bv" value.
    std::string TaggedLink(const std::string& itemText) {
        std::string link = Content(itemText, "link");
        if (link.find(surroundings.portalDomain) == std::string::npos) {
            return link;
        }
        if (!haveTag) {
            portalTag = surroundings.portalTag();
            haveTag = true;
        }
        const size_t query = link.find('?');
        link += query != std::string::npos && query > 0 ? "&bv=" : "?bv=";
        link += portalTag;
        return link;
    }

    Channel& channel;
    const FeedMatchers& matchers;
    const FeedSurroundings& surroundings;
    bool unchanged = false;
    std::optional<FeedDecoder> decoder;  // from the text's declaration and bytes
    std::string portalTag;
    bool haveTag = false;
};

}  // namespace

FeedSurroundings ProgramSurroundings() {
    return {PortalDomain,
            [] { return ToCp1250(ReadText(Key::PortalTag, "0000"), TextEncoding::Utf8); },
            [](const std::string& path, const std::string& url) {
                return TickerApp::Get().channelList.Download(path, url, MAX_IMAGE_BYTES);
            }};
}

int ParseFeed(Channel& channel, const std::string& text, bool withItems,
              const FeedMatchers& matchers, const FeedSurroundings& surroundings) {
    // Tags are found byte by byte, in ASCII: a UTF-16 feed is read as the same text in UTF-8.
    if (StartsWithUtf16Mark(text)) {
        const std::string utf8 = Utf16ToUtf8(text);
        return FeedParse(channel, matchers, surroundings).Run(utf8, withItems);
    }
    return FeedParse(channel, matchers, surroundings).Run(text, withItems);
}

int Channel::Parse(const std::string& text, bool withItems) {
    return ParseFeed(*this, text, withItems, FastMatchers, ProgramSurroundings());
}
