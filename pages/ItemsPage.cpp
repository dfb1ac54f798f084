// The items page of one channel: its headlines from "itemy.htm", or for an enabled
// built-in leading channel from "itemyGL.htm" with the lead item and its picture apart.

#include "app/AppValues.h"
#include "feeds/Channel.h"
#include "pages/HtmlSafety.h"
#include "pages/ImageSize.h"
#include "pages/PageTemplate.h"

namespace {

// The lead picture: the first item's JPEG when it has one, else the empty "pusty.gif".
void FillLeadPicture(std::string& page, const Channel& channel) {
    std::string path;
    std::string caption;
    PictureSize size;
    const NewsItem* first = channel.items.empty() ? nullptr : &channel.items.front();
    if (first != nullptr && !first->enclosureUrl.empty() && ReadJpegSize(first->imageFile, size)) {
        path = first->imageFile;
        caption = first->imageCaption;
    } else {
        path = FilesDir + "pusty.gif";
        size = PictureSize();
        if (!ReadGifSize(path, size)) {
            size = PictureSize();
        }
    }
    ReplaceTag(page, "<zdjecie_plik/>", FileUrl(path));
    ReplaceTag(page, "<zdjecie_podpis/>", EscapeText(caption));
    ReplaceTag(page, "<zdjecie_wys/>", std::to_string(size.height));
    ReplaceTag(page, "<zdjecie_szer/>", std::to_string(size.width));
}

}  // namespace

void Channel::BuildItemsPage(bool force) {
    if (state == CHANNEL_MAIN && !force) {
        return;  // its page also lists the partner's items: only the pair refresh builds it
    }
    pagePath = GetCacheFileName("htm", "");
    std::string page;
    // Without its template the page is left as it was.
    if (MakeItemsPage(page)) {
        WritePage(pagePath, page);
    }
}

bool Channel::MakeItemsPage(std::string& page) const {
    const bool leading = state == CHANNEL_MAIN;
    if (!ReadTemplate(leading ? "itemyGL.htm" : "itemy.htm", "\r\n", page)) {
        return false;
    }
    if (leading) {
        FillLeadPicture(page, *this);
    }

    const std::string block = BlockContent(page, "item");
    std::string copies;
    for (size_t i = 0; i < items.size(); ++i) {
        const NewsItem& item = items[i];
        if (leading && i == 0) {
            ReplaceTag(page, "<glitem_url/>", SafeLinkUrl(item.link));
            ReplaceTag(page, "<glitem_tekst/>", EscapeText(item.title));
            ReplaceTag(page, "<glnr/>", "0");
            ReplaceTag(page, "<glitem_lead/>", SanitizeDescription(item.description));
            continue;
        }
        std::string copy = block;
        ReplaceTag(copy, "<item_url/>", SafeLinkUrl(item.link));
        ReplaceTag(copy, "<item_tekst/>", EscapeText(item.title));
        ReplaceTag(copy, "<nr/>", std::to_string(i));
        ReplaceTag(copy, "<item_lead/>", SanitizeDescription(item.description));
        copies += copy;
    }
    ReplaceBlock(page, block, copies);

    ReplaceTag(page, "<target/>", LinkTarget);
    RemoveMarkers(page, {"<item>", "</item>"});
    ReplaceTag(page, "<katalog_plikow/>", FilesDirUrl());
    return true;
}
