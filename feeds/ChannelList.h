#pragma once

#include <string>

#include <wx/datetime.h>
#include <wx/thread.h>

#include "app/AppValues.h"
#include "feeds/Channel.h"

class PagePane;

// The program's one collection of channels: index 0 the alert channel, 1 and 2 the news
// pair, 3 and 4 the sport pair, 5 and up the user's channels; with the cursors that the
// windows keep over it, the banner and refresh flags, and the list lock.
class ChannelList {
  public:
    ChannelList();
    ~ChannelList();

    int Count() const { return static_cast<int>(channels.size()); }
    // The channel at the index, or null when the index names no channel.
    Channel* At(int index) const;

    // Which channel is what, from builtinMains.
    bool IsBuiltinMain(int index) const;
    bool IsPartner(int index) const;

    // Loading, saving, adding, finding and removing channels.
    bool LoadChannels(bool withItems);
    // Stores the user's channels and rebuilds the channel-list page; false when the page
    // could not be written.
    bool SaveChannels();
    int AddChannel(ChannelPtr channel);
    int AddUserChannel(ChannelPtr channel) { return AddChannel(std::move(channel)); }
    int FindChannel(const std::string& url) const;
    int RemoveChannel(int index);

    // The one HTTP client operation: stores the whole body of `url` at `localPath`, when it
    // is at most maxBytes long. On false the file there is left as it was. With `body`, that
    // gets the body too, and a body that came whole counts even when it could not be
    // stored: the portal answered, and the caller has the body in memory.
    bool Download(const std::string& localPath, const std::string& url,
                  uint64_t maxBytes = MAX_PAGE_BYTES, std::string* body = nullptr);

    // The refresh cycle and its banner step.
    int RefreshAll();
    bool RefreshBanner();

    // Pages.
    void BuildTopPage(PagePane* pane, bool force, bool noLoad);
    void BuildBottomPage(PagePane* pane, bool withStats, bool force, bool noLoad);
    // The page half of SaveChannels: writes listPagePath + ".htm"; false when it could not.
    bool BuildChannelListPage();
    // Saves the channels (which rebuilds the channel-list page) and shows the page.
    void ShowChannelList(PagePane* pane);

    // The ticker cursor.
    void MarkAllSeen();
    bool TickerPrevItem(bool crossChannels);
    bool TickerNextItem(bool crossChannels);
    bool TickerNextNewItem(bool crossChannels);
    bool TickerPrevChannel(bool takeListLock);
    bool TickerNextChannel(bool takeListLock);

    ChannelArray channels;
    int tickerChannel = 0;
    int selectedChannel = 0;
    int firstTab = 0;
    int tickerItem = 0;
    std::string builtinMains;
    std::string alertUrl;
    std::string lastAlertLink;
    wxDateTime bannerTime;
    int bannerHeight = 0;
    ChannelUrlMap urlMap;
    bool connected = false;
    bool versionShown = false;
    std::string listPagePath;
    bool refreshing = false;
    bool freshNews = false;
    // Recursive: the GUI thread enters it again while it holds it.
    wxCriticalSection lock;
};
