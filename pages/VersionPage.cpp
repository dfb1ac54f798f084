// The page that announces a newer version of the program, shown in the top pane.

#include "app/AppValues.h"
#include "app/TickerApp.h"
#include "pages/HtmlSafety.h"
#include "pages/PageTemplate.h"

void TickerApp::OpenVersionPage(PagePane* pane, Channel& channel) {
    const NewsItem* first = channel.items.empty() ? nullptr : &channel.items.front();
    std::string page;
    // A missing template does not stop the build: the replacements below then work on an empty
    // text, and `whole` keeps it from being written or shown.
    const bool whole = ReadTemplate("wersja.htm", "\n", page);
    ReplaceTag(page, "<plik_stylu/>", StyleSheetUrl());
    // With no items the link is "#", pointing nowhere.
    ReplaceTag(page, "<adresPobierz/>", first != nullptr ? SafeLinkUrl(first->link) : "#");
    ReplaceTag(page, "<adresPobierzTytul/>", first != nullptr ? EscapeText(first->title) : "");
    ReplaceTag(page, "<komunikat/>",
               first != nullptr ? SanitizeDescription(first->description) : "");
    ReplaceTag(page, "<wersja/>", EscapeText(channel.title));
    const std::string path = FilesDir + "wersja_plik.htm";
    // The write is skipped when the template was not read.
    ShowPage(pane, path, whole && WritePage(path, page));
}
