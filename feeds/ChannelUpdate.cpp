#include <algorithm>
#include <exception>

#include "app/AppValues.h"
#include "app/CacheFolders.h"
#include "app/MainView.h"
#include "app/TickerApp.h"
#include "feeds/ChannelList.h"
#include "platform/Files.h"

namespace {

ChannelList& List() {
    return TickerApp::Get().channelList;
}

int SuccessState(const Channel& channel, int kind) {
    switch (kind) {
        case UPDATE_PAIR_MAIN:
            return CHANNEL_MAIN;
        case UPDATE_PAIR_PARTNER:
            return CHANNEL_PARTNER;
        default:
            return channel.url == List().alertUrl ? CHANNEL_ALERT : CHANNEL_USER;
    }
}

}  // namespace

int Channel::LoadFromCache(bool withItems) {
    std::string text;
    if (!ReadWholeFile(GetCacheFileName("xml", ""), text)) {
        return FEED_NO_CACHE;
    }
    return LoadFeedText(text, withItems);
}

int Channel::LoadFeedText(const std::string& text, bool withItems) {
    if (text.empty()) {
        return FEED_NO_CACHE;
    }
    const int result = Parse(text, withItems);
    if (result != FEED_NOT_RSS) {
        // The parse rebuilt the items: none of them is a copy from the pair exchange.
        exchangedItems = 0;
    }
    return result;
}

int Channel::Update(int kind) {
    int result = FEED_NOT_RSS;
    state = CHANNEL_UPDATING;
    ChannelList& list = List();
    wxCriticalSectionLocker locker(TickerApp::Get().networkLock);
    try {
        // The feed, its picture and its page go into the data folder: one taken away
        // since is made again first.
        RestoreMissingDataFolders();
        // Parsed from memory: the folder may go again between the download and a read of
        // the file, and a feed the portal sent is no failed connection.
        std::string text;
        if (!list.Download(GetCacheFileName("xml", ""), url, MAX_PAGE_BYTES, &text)) {
            state = CHANNEL_UNAVAILABLE;
            return FEED_DOWNLOAD_FAILED;
        }
        result = LoadFeedText(text, true);
        if (IsFeedRead(result)) {
            loaded = true;
        }

        if (result == FEED_NEW_CONTENT || imageFile.empty() || !FileExists(imageFile)) {
            if (!imageUrl.empty()) {
                list.Download(FilesDir + "nic", TrackingPixelUrl, MAX_IMAGE_BYTES);
                if (!list.Download(imageFile, imageUrl, MAX_IMAGE_BYTES)) {
                    imageFile.clear();
                }
            }
            if (kind == UPDATE_PAIR_MAIN) {
                list.freshNews = true;
            }
        }

        // A handler that ran while a download waited may have set another state: it stays.
        if (state == CHANNEL_UPDATING) {
            if (IsFeedRead(result)) {
                state = SuccessState(*this, kind);
                BuildItemsPage(false);
            } else {
                state = CHANNEL_UNAVAILABLE;
            }
        }
    } catch (const std::exception&) {
        state = CHANNEL_UNAVAILABLE;
    }
    return result;
}

void Channel::RefreshPair(int partnerIndex) {
    if (state == CHANNEL_DISABLED) {
        return;
    }
    ChannelList& list = List();
    // The partner is one of the fixed built-in channels; hold it for the whole refresh.
    const ChannelPtr partner =
        partnerIndex >= 0 && partnerIndex < list.Count() ? list.channels[partnerIndex] : nullptr;
    if (!partner) {
        return;
    }
    Update(UPDATE_PAIR_MAIN);
    partner->Update(UPDATE_PAIR_PARTNER);

    // Copies from the previous exchange are still there when an update failed and its list
    // was not rebuilt: drop them first, so no copy is ever held twice.
    items.erase(items.end() - std::min(exchangedItems, items.size()), items.end());
    partner->items.erase(
        partner->items.begin(),
        partner->items.begin() + std::min(partner->exchangedItems, partner->items.size()));
    exchangedItems = 0;
    partner->exchangedItems = 0;

    items.insert(items.end(), partner->items.begin(), partner->items.end());
    exchangedItems = partner->items.size();
    if (!items.empty()) {
        partner->items.insert(partner->items.begin(), items.front());
        partner->exchangedItems = 1;
    }
    BuildItemsPage(true);

    TickerApp& app = TickerApp::Get();
    if (app.GetMainViewMode() != VIEW_NEWS) {
        return;
    }
    MainView* main = app.ShowMain();
    if (main == nullptr) {
        return;
    }
    const Channel* selected = list.At(list.selectedChannel);
    const bool load = main->IsShownOnScreen() && !list.versionShown && list.selectedChannel != 0 &&
                      selected != nullptr && selected->url == url;
    list.BuildTopPage(main->TopPane(), true, !load);
}

std::shared_ptr<Channel> Channel::CreatePartner(bool withItems, const std::string& partnerUrl,
                                                int partnerState) {
    auto partner = std::make_shared<Channel>(partnerUrl, "", partnerState);
    partner->LoadFromCache(withItems);
    BuildItemsPage(false);
    return partner;
}
