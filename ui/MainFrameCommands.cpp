// The links of the main window's pages: command links of the three schemes, web and mail
// links that open in the user's programs, and everything else, which the pane navigates to.

#include <utility>

#include "feeds/ChannelList.h"
#include "pages/HtmlSafety.h"
#include "pages/LinkCommands.h"
#include "ui/BrolavekApp.h"
#include "ui/FreshNews.h"
#include "ui/MainFrame.h"

namespace {

ChannelList& Channels() {
    return TheApp().channelList;
}

}  // namespace

void MainFrame::OnBeforeNavigate(BrowserPane&, const wxString& url, bool& cancel) {
    const std::string text = url.utf8_string();
    const LinkCommand link = ParseLinkCommand(text);
    if (link.isCommand) {
        cancel = true;
        // The browser is still inside its own callback: a command that reloads a pane or
        // closes a window runs once it has returned.
        if (link.valid) {
            CallAfter([this, link] { RunLinkCommand(link); });
        }
        return;
    }
    // Web pages are not read inside a news pane, secure ones included, and a mail link is
    // the desktop's mail program's to open.
    if (IsOpenableUrl(text)) {
        cancel = true;
        TheApp().OpenInBrowser(text);
    }
}

void MainFrame::RunLinkCommand(const LinkCommand& link) {
    if (link.scheme == SCHEME_COMMAND) {
        RunCommand(link.number, link.argument);
    } else if (link.scheme == SCHEME_CHANNEL) {
        RunChannelLink(link.number);
    } else if (link.scheme == SCHEME_HEADLINE) {
        RunHeadlineLink(link.number);
    }
}

void MainFrame::RunCommand(unsigned long number, unsigned long argument) {
    BrolavekApp& app = TheApp();
    ChannelList& list = Channels();
    const unsigned long count = static_cast<unsigned long>(list.Count());
    const unsigned long firstUser = FIRST_USER_CHANNEL;
    const int index = argument < count ? static_cast<int>(argument) : -1;
    switch (number) {
        case CMD_REMOVE_CHANNEL:
            if (argument >= firstUser && argument < count) {
                list.RemoveChannel(index);
                list.SaveChannels();
                ReloadChannelList();
            }
            break;
        case CMD_MOVE_UP:
            if (argument > firstUser && argument < count) {
                MoveChannel(index, index - 1);
                list.SaveChannels();
                ReloadChannelList();
            }
            break;
        case CMD_MOVE_DOWN:
            if (argument >= firstUser && argument + 1 < count) {
                MoveChannel(index, index + 1);
                list.SaveChannels();
                ReloadChannelList();
            }
            break;
        case CMD_MARK_SEEN_AND_QUIT:
            list.MarkAllSeen();
            Close(true);
            break;
        case CMD_RELOAD_LIST:
            ReloadChannelList();
            break;
        case CMD_ADD_SOURCE:
            PromptForSource();
            break;
        case CMD_BACK_TO_NEWS: {
            MainFrame* main = app.ShowMainFrame();
            main->Show();
            RefreshPages(*main);
            NoteFreshNewsSeen(app);
            break;
        }
        case CMD_SELECT_CHANNEL:
            if (argument > 0 && argument < count) {
                list.selectedChannel = index;
                RefreshPages(*app.ShowMainFrame());
            }
            break;
        default:
            break;
    }
}

void MainFrame::RunChannelLink(unsigned long number) {
    BrolavekApp& app = TheApp();
    ChannelList& list = Channels();
    switch (number) {
        case TABS_FORWARD:
            StepTabs(true);
            return;
        case TABS_BACK:
            StepTabs(false);
            return;
        case OPEN_SETTINGS:
            app.ShowMainFrameSettings()->Show();
            return;
        default:
            break;
    }
    if (number >= static_cast<unsigned long>(list.Count())) {
        return;
    }
    const int index = static_cast<int>(number);
    list.selectedChannel = index;
    RefreshPages(*this);
    app.UpdateTrayIcon();
    if (list.IsBuiltinMain(index)) {
        list.freshNews = false;
    }
}

void MainFrame::RunHeadlineLink(unsigned long number) {
    BrolavekApp& app = TheApp();
    ChannelList& list = Channels();
    switch (number) {
        case HIDE_MAIN_WINDOW:
            app.ShowMainFrame()->HideToTray();
            break;
        case SHOW_TICKER_BAR:
            list.tickerChannel = list.selectedChannel;
            app.ShowTickerBar();
            break;
        case CLOSE_TICKER_BAR:
            app.CloseTickerBar();
            break;
        default:
            break;
    }
}

void MainFrame::MoveChannel(int from, int to) {
    ChannelList& list = Channels();
    wxCriticalSectionLocker locker(list.lock);
    std::swap(list.channels[from], list.channels[to]);
}

// The channel-list page of the settings view, saved and shown again; nothing to do while
// the settings view has never been built.
void MainFrame::ReloadChannelList() {
    if (sourcesPane != nullptr) {
        Channels().ShowChannelList(sourcesPane);
    }
}

void MainFrame::RefreshPages(MainView& main) {
    ChannelList& list = Channels();
    list.BuildTopPage(main.TopPane(), true, false);
    list.BuildBottomPage(main.BottomPane(), true, true, false);
}

// Moves the tab strip by one visible channel: channels that get no tab (the alert channel,
// disabled ones, partners of the built-in channels) are passed over.
void MainFrame::StepTabs(bool forward) {
    ChannelList& list = Channels();
    const int count = list.Count();
    int i = list.firstTab;
    for (int step = 0; step <= count; ++step) {
        if (forward) {
            i = i + 1 >= count ? 1 : i + 1;
        } else {
            i = i >= 2 && i <= count ? i - 1 : count - 1;
        }
        list.firstTab = i;
        const Channel* channel = list.At(i);
        if (channel == nullptr || channel->state == CHANNEL_ALERT ||
            channel->state == CHANNEL_DISABLED || list.IsPartner(i)) {
            continue;
        }
        list.BuildBottomPage(bottomPane, true, true, false);
        return;
    }
}
