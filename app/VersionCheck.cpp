#include <memory>

#include "app/AppValues.h"
#include "app/MainView.h"
#include "app/TickerApp.h"
#include "app/VersionNotice.h"

// At start-up: reads the program's version feed and, when it announces a version that
// is due to be shown, puts the version page into the main window's top pane.
void TickerApp::CheckVersion() {
    auto channel = std::make_shared<Channel>(VersionFeedUrl, "", CHANNEL_ALERT);
    // Ended while the feed came: no window is opened again.
    if (channel->Update(UPDATE_PLAIN) != FEED_NEW_CONTENT || EndRequested() ||
        !TakeVersionAnnouncement(channel->title)) {
        return;
    }
    channelList.versionShown = true;
    MainView* main = ShowMain();
    OpenVersionPage(main != nullptr ? main->TopPane() : nullptr, *channel);
}
