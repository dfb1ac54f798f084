/*
 * Fills the "powiadom.htm" template with the style sheet and files folder addresses, plus the link
 * and escaped title of the first channel's first new item when it has one. It then writes the page
 * to a file and shows it.
 */
#include "pages/AlertNoticePage.h"

#include "app/AppValues.h"
#include "feeds/ChannelList.h"
#include "pages/HtmlSafety.h"
#include "pages/PageTemplate.h"

void BuildAlertNoticePage(const ChannelList& list, PagePane* pane) {
    std::string page;
    const bool whole = ReadTemplate("powiadom.htm", "\n", page);
    ReplaceTag(page, "<plik_stylu/>", StyleSheetUrl());
    ReplaceTag(page, "<katalog_plikow/>", FilesDirUrl());
    const Channel* alert = list.At(0);
    // Without new items, the link and text tags stay in the page unreplaced.
    if (alert != nullptr && !alert->newItems.empty()) {
        const NewsItem& item = alert->newItems.front();
        ReplaceTag(page, "<powiadom_url/>", SafeLinkUrl(item.link));
        ReplaceTag(page, "<powiadom_tekst/>", EscapeText(item.title));
    }
    const std::string path = FilesDir + "powiadom_plik.htm";
    // The flag is true only when the template was read whole and the write succeeded.
    ShowPage(pane, path, whole && WritePage(path, page));
}
