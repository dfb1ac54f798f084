#include <wx/timer.h>

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "app/MainView.h"
#include "app/TickerApp.h"
#include "pages/HtmlSafety.h"
#include "ui/DisplayText.h"
#include "ui/FreshNews.h"
#include "ui/Ids.h"
#include "ui/LinkLabel.h"
#include "ui/TickerBar.h"

// What the bar shows and when: one item of the cursor, the ticker's steps, the arrows, and
// the buttons that leave the bar for the main window or close it.

void TickerBar::ShowItem(int channelIndex, int itemIndex) {
    ChannelList& list = TickerApp::Get().channelList;
    Channel* channel = list.At(channelIndex);
    if (channel == nullptr) {
        title->SetLabelText(wxString());
        return;
    }
    if (!list.connected) {
        title->SetLabelText(wxString::FromUTF8("Brak połączenia"));
        title->SetURL(wxString());
    } else if (static_cast<unsigned>(itemIndex) < channel->items.size()) {
        // A channel without items, or an item index left past a feed that shortened, keeps
        // what the headline showed.
        const NewsItem& item = channel->items[itemIndex];
        wxString text = " ";
        if (itemIndex == 0) {
            text += DisplayText(channel->title) + ": ";
        }
        text += DisplayText(item.title);
        title->SetLabelText(text);
        title->SetURL(FromCp1250(DecodedLink(item.link)));
        // Asked before it is marked: a new item shows in red the first time it is shown.
        title->UseColours(channel->IsItemNew(itemIndex) ? LinkLabel::NEW_ITEM_COLOURS
                                                        : LinkLabel::NORMAL_COLOURS);
        SetToolTip(PlainTextOf(item.description));
        if (IsShown()) {
            channel->MarkSeen(item.GetKey());
        }
    }
    title->Refresh();
}

void TickerBar::StartTicker(int milliseconds) {
    if (tickerTimer != nullptr) {
        tickerTimer->Start(milliseconds, wxTIMER_CONTINUOUS);
    }
}

void TickerBar::PauseTicker() {
    if (tickerTimer != nullptr && tickerTimer->IsRunning()) {
        tickerTimer->Stop();
    }
}

void TickerBar::OnTimer(wxTimerEvent&) {
    ChannelList& list = TickerApp::Get().channelList;
    if (ReadNumber(Key::ShowOnce, 1) != 0) {
        StepToNewItem();
    } else if (list.TickerNextItem(false)) {
        ShowItem(list.tickerChannel, list.tickerItem);
    }
}

void TickerBar::StepToNewItem() {
    ChannelList& list = TickerApp::Get().channelList;
    if (list.TickerNextNewItem(false)) {
        ShowItem(list.tickerChannel, list.tickerItem);
        return;
    }
    // The link and the tooltip stay those of the item shown last.
    const Channel* channel = list.At(list.tickerChannel);
    title->SetLabelText(channel != nullptr ? " " + DisplayText(channel->title) +
                                                 wxString::FromUTF8(": Brak nowych wiadomości")
                                           : wxString());
    title->UseColours(LinkLabel::NORMAL_COLOURS);
    title->Refresh();
}

void TickerBar::Navigate(int id) {
    ChannelList& list = TickerApp::Get().channelList;
    bool stepped = false;
    switch (id) {
        case ID_NEXT_ITEM:
            stepped = list.TickerNextItem(false);
            break;
        case ID_NEXT_CHANNEL:
            stepped = list.TickerNextChannel(true);
            break;
        case ID_PREV_ITEM:
            stepped = list.TickerPrevItem(false);
            break;
        case ID_PREV_CHANNEL:
            stepped = list.TickerPrevChannel(true);
            break;
        default:
            return;
    }
    if (stepped) {
        ShowItem(list.tickerChannel, list.tickerItem);
    }
    // Paused until the pointer leaves the bar.
    PauseTicker();
}

void TickerBar::OnNavigate(wxCommandEvent& event) {
    Navigate(event.GetId());
}

void TickerBar::OnOpenLink(wxCommandEvent&) {
    TickerApp::Get().OpenInBrowser(title->GetURL().utf8_string());
}

void TickerBar::OnShowMain(wxCommandEvent&) {
    TickerApp& app = TickerApp::Get();
    ChannelList& list = app.channelList;
    // The bar goes first: a window manager that sees the active window go activates
    // another one (kwin), which must not come after the main window's activation.
    ShowBar(false);
    if (MainView* main = app.ShowMain()) {
        list.BuildTopPage(main->TopPane(), true, false);
        list.BuildBottomPage(main->BottomPane(), true, true, false);
        main->ShowWindow();
    }
    NoteFreshNewsSeen(app);
}

void TickerBar::OnOptions(wxCommandEvent&) {
    if (MainView* main = TickerApp::Get().ShowMainSettings()) {
        main->ShowWindow();
    }
}

void TickerBar::OnCloseButton(wxCommandEvent&) {
    ShowBar(false);
}

void TickerBar::OnClose(wxCloseEvent&) {
    // Events that still reach the bar before it is deleted find no timer.
    tickerTimer.reset();
    if (HasCapture()) {
        ReleaseMouse();
    }
    if (IsShown()) {
        Dock(EDGE_FLOATING);
    }
    if (appSlot != nullptr && *appSlot == this) {
        *appSlot = nullptr;
    }
    appSlot = nullptr;
    Destroy();
    if (whenGone) {
        whenGone();
    }
}
