// The channel-list page of the settings view: one row per user channel with the
// commands to show, move and remove it, the add link and the refresh notice.

#include "feeds/ChannelList.h"
#include "pages/HtmlSafety.h"
#include "pages/LinkCommands.h"
#include "pages/PageTemplate.h"

// Returns false and writes nothing when the template cannot be read. Otherwise the page is written
// to listPagePath plus ".htm", and WritePage's result is returned.
bool ChannelList::BuildChannelListPage() {
    std::string page;
    if (!ReadTemplate("kanaly.htm", "\r\n", page)) {
        return false;
    }
    ReplaceTag(page, "<plik_stylu/>", StyleSheetUrl());

    // Each block's content is taken once from the template. Every row, and its picture, is then
    // filled from a fresh copy of it.
    const std::string addLink = BlockContent(page, "dodaj_kanal");
    const std::string row = BlockContent(page, "kanall");
    // The add link is removed once the list holds MAX_CHANNELS channels, or while a refresh is
    // running.
    if (Count() >= MAX_CHANNELS || refreshing) {
        ReplaceBlock(page, addLink, "");
    } else {
        std::string copy = addLink;
        ReplaceTag(copy, "<dodaj_kanal_url/>", CommandUrl(CMD_ADD_SOURCE, 0));
        ReplaceBlock(page, addLink, copy);
    }
    RemoveMarkers(page, {"<dodaj_kanal>", "</dodaj_kanal>"});
    ReplaceTag(page, "<kanal_koniec/>", CommandUrl(CMD_BACK_TO_NEWS, 0));

    const std::string picture = BlockContent(page, "zdjecie_kanal");
    // The refresh notice stays only while a refresh is running.
    if (!refreshing) {
        ReplaceBlock(page, BlockContent(page, "trwaAktualizacja"), "");
    }
    RemoveMarkers(page, {"<trwaAktualizacja>", "</trwaAktualizacja>"});

    std::string rows;
    // i is the list index that every row command carries. n is the row number shown from 1.
    // Channels before FIRST_USER_CHANNEL get no row.
    for (int i = FIRST_USER_CHANNEL, n = 1; i < Count(); ++i, ++n) {
        const Channel& channel = *At(i);
        std::string copy = row;
        // A channel without a picture URL loses the picture block from its row.
        if (channel.imageUrl.empty()) {
            ReplaceBlock(copy, picture, "");
        } else {
            std::string pictureCopy = picture;
            // A picture that failed to download has no file: its name stays empty.
            ReplaceTag(pictureCopy, "<kanal_zdjecie_plik/>",
                       channel.imageFile.empty() ? "" : FileUrl(channel.imageFile));
            ReplaceBlock(copy, picture, pictureCopy);
        }
        ReplaceTag(copy, "<lp/>", std::to_string(n));
        // The feed's link goes through SafeLinkUrl and its texts through EscapeText before they
        // reach the page.
        ReplaceTag(copy, "<kanal_url/>", SafeLinkUrl(channel.link));
        ReplaceTag(copy, "<kanal_tytul/>", EscapeText(channel.title));
        ReplaceTag(copy, "<kanal_opis/>", EscapeText(channel.description));
        ReplaceTag(copy, "<kanal_data/>", EscapeText(channel.lastBuildDate));
        ReplaceTag(copy, "<kanal_url_pokaz/>", CommandUrl(CMD_SELECT_CHANNEL, i));
        ReplaceTag(copy, "<kanal_url_gora/>", CommandUrl(CMD_MOVE_UP, i));
        ReplaceTag(copy, "<kanal_url_dol/>", CommandUrl(CMD_MOVE_DOWN, i));
        ReplaceTag(copy, "<kanal_url_usun/>", CommandUrl(CMD_REMOVE_CHANNEL, i));
        rows += copy;
    }
    // With no user channels, the row template is replaced by nothing.
    ReplaceBlock(page, row, rows);
    RemoveMarkers(page, {"<kanall>", "</kanall>", "<zdjecie_kanal>", "</zdjecie_kanal>"});

    ReplaceTag(page, "<katalog_plikow/>", FilesDirUrl());
    return WritePage(listPagePath + ".htm", page);
}
