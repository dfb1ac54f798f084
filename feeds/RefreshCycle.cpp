#include <exception>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/ConfigKeys.h"
#include "app/KeptFiles.h"
#include "app/MainView.h"
#include "app/TickerApp.h"
#include "feeds/ChannelFiles.h"
#include "feeds/ChannelList.h"
#include "platform/Files.h"

namespace {

constexpr int BANNER_INTERVAL_MIN = 59;

// The banner's height comment "<!--h=NN-->"; the height when it holds digits.
bool BannerHeight(const std::string& banner, int& height) {
    const std::string open = "<!--h=";
    for (size_t at = banner.find(open); at != std::string::npos; at = banner.find(open, at + 1)) {
        size_t end = at + open.size();
        while (end < banner.size() && banner[end] >= '0' && banner[end] <= '9') {
            ++end;
        }
        if (banner.compare(end, 3, "-->") == 0) {
            if (end == at + open.size() || end - (at + open.size()) > 9) {
                return false;
            }
            height = std::stoi(banner.substr(at + open.size(), end - at - open.size()));
            return true;
        }
    }
    return false;
}

// Whether a listed channel has the id, whose files are then its own: the same address
// added again while its old channel was being updated has the same id.
bool IdIsListed(const ChannelList& list, int32_t id) {
    for (const ChannelPtr& held : list.channels) {
        if (held->id == id) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool ChannelList::RefreshBanner() {
    const wxDateTime now = wxDateTime::Now();
    if (bannerTime.IsValid() && bannerTime > now - wxTimeSpan::Minutes(BANNER_INTERVAL_MIN)) {
        return false;
    }
    const std::string path = FilesDir + "baner.htm";
    if (!Download(path, BannerUrl)) {
        return false;
    }
    KeepFileContent(path);
    BannerHeight(ReadLinesJoined(path, "\r\n"), bannerHeight);
    bannerTime = wxDateTime::Now();
    return true;
}

int ChannelList::RefreshAll() {
    if (refreshing) {
        return REFRESH_BUSY;
    }
    wxCriticalSectionLocker locker(lock);
    try {
        refreshing = true;
        connected = false;
        bool selectedUpdated = false;

        // Channels are held for the whole cycle: a handler that runs while a download
        // waits may remove or move them, and the cycle then goes on with what it holds.
        const ChannelArray cycle = channels;
        TickerApp& app = TickerApp::Get();
        for (int i = 0; i < static_cast<int>(cycle.size()) && !app.EndRequested(); ++i) {
            const ChannelPtr& channel = cycle[i];
            if (IsBuiltinMain(i)) {
                channel->RefreshPair(i + 1);
            } else if (!IsPartner(i)) {
                channel->Update(UPDATE_PLAIN);
                if (At(selectedChannel) == channel.get()) {
                    selectedUpdated = true;
                }
                if (!IdIsListed(*this, channel->id)) {
                    // Removed while it was being updated: leave none of its files behind.
                    DeleteChannelFiles(*channel);
                }
            }
            if (!connected && channel->state != CHANNEL_UNAVAILABLE) {
                connected = true;
            }
        }

        // Asked to end meanwhile: the download in progress was cancelled; nothing more.
        if (app.EndRequested()) {
            refreshing = false;
            return REFRESH_FAILED;
        }
        app.UpdateTrayIcon();
        const bool bannerRefreshed = RefreshBanner();
        if (!StatsSent) {
            StatsSent = Download(FilesDir + "staty.htm", StatsUrl);
            if (StatsSent) {
                KeepFileContent(FilesDir + "staty.htm");
            }
        }
        refreshing = false;

        Channel* alert = At(0);
        if (alert != nullptr && !alert->newItems.empty() && ReadNumber(Key::Notify, 1) != 0 &&
            (lastAlertLink.empty() || lastAlertLink != alert->newItems.front().link)) {
            lastAlertLink = alert->newItems.front().link;
            app.ShowAlertNotice();
            alert->newItems.clear();
        }
        if (alert != nullptr && alert->items.empty()) {
            lastAlertLink.clear();
        }

        if (app.GetMainViewMode() == VIEW_NEWS) {
            MainView* main = app.ShowMain();
            if (main != nullptr) {
                const bool shown = main->IsShownOnScreen();
                BuildTopPage(main->TopPane(), true, !(shown && !versionShown && selectedUpdated));
                if (bannerRefreshed) {
                    BuildBottomPage(main->BottomPane(), true, true, !shown);
                }
            }
        }
        return REFRESH_DONE;
    } catch (const std::exception&) {
        refreshing = false;
        return REFRESH_FAILED;
    }
}
