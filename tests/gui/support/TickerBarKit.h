#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/timer.h>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/CacheFolders.h"
#include "feeds/Cp1250.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/support/FakeWindows.h"
#include "tests/support/TestHome.h"
#include "ui/LinkLabel.h"
#include "ui/TickerBar.h"

// The application with recorders in place of the main window and the tray, for the ticker
// bar's tests; it also records the settings view being asked for.
class BarTestApp : public RecordingApp {
  public:
    MainView* ShowMainSettings() override {
        ++settingsRequests;
        hasMain = true;
        viewMode = VIEW_SETTINGS;
        return &main;
    }
    int settingsRequests = 0;
};

// A fresh home with the data files, the configuration open, a connected channel list the
// test fills, and the bar made the way the application makes it.
class TickerBarTest : public testing::Test {
  protected:
    void SetUp() override {
        OpenAppConfig();
        FilesDir = home.Path() + "/pliki/";
        StyleDir = home.Path() + "/style/";
        MakeFolder(FilesDir);
        MakeFolder(StyleDir);
        CopyMissingDataFiles(InstalledDataDir(), FilesDir, StyleDir);
        app.channelList.connected = true;
        app.channelList.listPagePath = FilesDir + "listaKanalow";
    }
    void TearDown() override {
        if (slot != nullptr) {
            DestroyAndWait(slot);
        }
        CloseAppConfig();
    }

    // A channel at the end of the list with an item for each title (UTF-8 here, code page
    // 1250 in the channel); links end in the item's number. Every item counts as new until
    // it is marked seen.
    Channel& AddChannel(const std::string& channelTitle, const std::vector<std::string>& titles,
                        int state = CHANNEL_USER) {
        const std::string url = "http://example.org/feed" + std::to_string(app.channelList.Count());
        auto channel = std::make_shared<Channel>(url, "", state);
        channel->title = ToCp1250(channelTitle, TextEncoding::Utf8);
        for (size_t i = 0; i < titles.size(); ++i) {
            channel->items.emplace_back(ToCp1250(titles[i], TextEncoding::Utf8),
                                        url + "/" + std::to_string(i), "Opis " + std::to_string(i),
                                        "", "", "", "", ITEM_SEEN);
        }
        app.channelList.channels.push_back(channel);
        return *channel;
    }
    void MarkSeen(Channel& channel, int item) { channel.MarkSeen(channel.items[item].GetKey()); }
    void PointCursorAt(int channel, int item) {
        app.channelList.tickerChannel = channel;
        app.channelList.tickerItem = item;
    }

    TickerBar* MakeBar() {
        TickerBar::CreateHidden(&slot);
        return slot;
    }
    // Shows the bar through its own ShowBar and waits until the display has mapped it (so
    // what the bar does once mapped has run) and has it where the bar says it is.
    bool ShowBar() {
        bool mapped = slot->IsShown() && !Remaps();
        const gulong handler =
            g_signal_connect(slot->GetHandle(), "map-event", G_CALLBACK(NoteMapped), &mapped);
        slot->ShowBar(true);
        const bool shown = RunEventsUntil([&] {
            return mapped && slot->IsShownOnScreen() &&
                   slot->ClientToScreen(wxPoint(0, 0)) ==
                       slot->GetPosition() + slot->GetClientAreaOrigin();
        });
        g_signal_handler_disconnect(slot->GetHandle(), handler);
        return shown;
    }
    // Whether showing the shown bar maps it again: a docked bar is docked again, which
    // takes it off the screen and back.
    bool Remaps() const { return ReadNumber("brolavekpasek/krawedz", 3) != 3; }
    static gboolean NoteMapped(GtkWidget*, GdkEvent*, gpointer mapped) {
        *static_cast<bool*>(mapped) = true;
        return FALSE;
    }
    wxString Headline() const { return slot->Headline()->GetLabelText(); }
    bool ShowsInRed() const {
        return slot->Headline()->GetForegroundColour() == wxColour(255, 0, 0);
    }
    // One tick of the bar's ticker, as its timer sends it.
    void Tick() {
        wxTimer timer;
        wxTimerEvent tick(timer);
        slot->GetEventHandler()->ProcessEvent(tick);
    }

    TestHome home;
    BarTestApp app;
    // The application's pointer to the bar: set when it is made, cleared when it closes.
    TickerBar* slot = nullptr;
};

inline wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}
