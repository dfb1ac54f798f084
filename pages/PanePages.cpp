// The two pages of the main window's news view: "gora_plik.htm" with the selected
// channel's headlines and "dol_plik.htm" with the channel tabs and the banner.

#include "pages/PanePages.h"

#include <algorithm>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/ConfigKeys.h"
#include "app/KeptFiles.h"
#include "feeds/ChannelList.h"
#include "pages/CharacterCut.h"
#include "pages/HtmlSafety.h"
#include "pages/PageTemplate.h"
#include "platform/Files.h"

bool BottomPageBusy = false;

namespace {

const char kCrLf[] = "\r\n";
const size_t kTabTitleLength = 9;
const int kTabsInView = 4;

// The channel's items page as written. One that went with its folder (a cleaning tool) is
// made again from the headlines in memory, rather than leave the pane blank until the next
// refresh.
std::string SelectedItemsPage(const Channel& channel) {
    const std::string path = channel.GetCacheFileName("htm", "");
    std::string page;
    if (ReadWholeFile(path, page)) {
        return JoinLines(page, kCrLf);
    }
    if (!channel.MakeItemsPage(page)) {
        return "";
    }
    WritePage(path, page);
    return JoinLines(page, kCrLf);
}

// What the top page shows in place of the selected channel's headlines.
std::string TopPageItems(const ChannelList& list) {
    if (!list.connected) {
        return "<img src='" + FileUrl(FilesDir + "brak.gif") + "'/>\n";
    }
    const Channel* selected = list.At(list.selectedChannel);
    if (selected == nullptr) {
        return "";  // nothing to show until a channel is selected again
    }
    if (selected->state == CHANNEL_UNAVAILABLE) {
        return "kana\xB3 niedost\xEApny";  // "kanał niedostępny" in code page 1250
    }
    if (!selected->loaded) {
        return "<img src='" + FileUrl(FilesDir + "laczenie.gif") + "'/>\n";
    }
    return SelectedItemsPage(*selected);
}

// The lines of the banner or of the statistics response; one that went with its folder is
// written again from memory.
std::string KeptFileLines(const std::string& path) {
    std::string text;
    ReadKeptFile(path, text);
    return JoinLines(text, kCrLf);
}

// Clears BottomPageBusy however the build ends.
struct BottomPageGuard {
    BottomPageGuard() { BottomPageBusy = true; }
    ~BottomPageGuard() { BottomPageBusy = false; }
};

}  // namespace

void ChannelList::BuildTopPage(PagePane* pane, bool force, bool noLoad) {
    versionShown = false;
    const std::string path = FilesDir + "gora_plik.htm";
    bool written = true;
    std::string page;
    const bool rebuild = force || !FileExists(path);
    if (rebuild && !ReadTemplate("gora.htm", kCrLf, page)) {
        written = false;
    } else if (rebuild) {
        ReplaceTag(page, "<plik_stylu/>", StyleSheetUrl());
        ReplaceTag(page, "<scroll/>", "yes");
        if (Count() > 0) {
            ReplaceTag(page, "<itemy/>", TopPageItems(*this));
        }
        written = WritePage(path, page);
    }
    if (!noLoad) {
        ShowPage(pane, path, written);
    }
}

void ChannelList::BuildBottomPage(PagePane* pane, bool withStats, bool force, bool noLoad) {
    if (BottomPageBusy) {
        return;
    }
    BottomPageGuard guard;
    const std::string path = FilesDir + "dol_plik.htm";
    bool written = true;
    std::string page;
    const bool rebuild = force || !FileExists(path);
    if (rebuild && !ReadTemplate("dol.htm", kCrLf, page)) {
        written = false;
    } else if (rebuild) {
        ReplaceTag(page, "<plik_stylu/>", StyleSheetUrl());

        const std::string tab = BlockContent(page, "kanal");
        const std::string backArrow = BlockContent(page, "kwstecz");
        const std::string forwardArrow = BlockContent(page, "kdalej");
        const std::string newsTab = BlockContent(page, "k_wiadomosci");
        const std::string sportTab = BlockContent(page, "k_sport");
        ReplaceBlock(page, sportTab, "");
        ReplaceBlock(page, newsTab, "");
        const std::string selectedTab = BlockContent(page, "kanal_wybrany");

        // The tab walk: every channel from the first tab on that gets a tab.
        const int startTab = ReadNumber(Key::StartChannel, START_BOTH) == START_SPORT ? 3 : 1;
        firstTab = std::max(firstTab, 0);
        int visible = 0;
        int firstVisible = -1;
        int lastShown = 0;
        std::string strip;
        for (int i = firstTab; i < Count(); ++i) {
            const Channel& channel = *At(i);
            if (channel.state == CHANNEL_ALERT || channel.state == CHANNEL_DISABLED ||
                IsPartner(i)) {
                if (firstTab == i) {
                    firstTab = i + 1;
                }
                continue;
            }
            if (IsBuiltinMain(i)) {
                strip += channel.url == BuiltinFeedUrls[0] ? newsTab : sportTab;
            } else {
                std::string copy = i == selectedChannel ? selectedTab : tab;
                ReplaceTag(copy, "<katalog_plikow/>", FilesDirUrl());
                ReplaceTag(copy, "<kanal_nr/>", std::to_string(i));
                ReplaceTag(copy, "<kanal_nazwa/>",
                           EscapeText(FirstCharacters(channel.title, kTabTitleLength)));
                strip += copy;
            }
            if (visible < kTabsInView) {
                lastShown = i;
            }
            if (firstVisible < 0) {
                firstVisible = i;
            }
            ++visible;
        }

        if (lastShown >= Count() - 1 || IsBuiltinMain(lastShown)) {
            ReplaceBlock(page, forwardArrow, "");
        }
        if (firstVisible < 0 || firstVisible <= startTab) {
            ReplaceBlock(page, backArrow, "");
        }
        ReplaceBlock(page, tab, strip);
        ReplaceBlock(page, selectedTab, "");
        RemoveMarkers(page, {"<kanal>", "</kanal>", "<kanal_wybrany>", "</kanal_wybrany>",
                             "</kdalej>", "<kdalej>", "</kwstecz>", "<kwstecz>", "</k_wiadomosci>",
                             "<k_wiadomosci>", "</k_sport>", "<k_sport>"});
        ReplaceTag(page, "<katalog_plikow/>", FilesDirUrl());

        std::string banner = KeptFileLines(FilesDir + "baner.htm");
        if (withStats) {
            banner += KeptFileLines(FilesDir + "staty.htm");
            const Channel* selected = At(selectedChannel);
            ReplaceTag(banner, "<kanal_url/>",
                       selected != nullptr ? SafeAttributeUrl(selected->url) : "");
        }
        ReplaceTag(page, "<baner/>", banner);
        written = WritePage(path, page);
    }
    if (!noLoad) {
        ShowPage(pane, path, written);
    }
}
