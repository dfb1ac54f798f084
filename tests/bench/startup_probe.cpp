// The program itself with an observer of its two browser panes, for the start-up
// benchmark. It reports on standard output, with the monotonic clock in nanoseconds:
//   "pages <ns>"      both panes have finished loading their first pages;
//   "headlines <ns>"  both have finished loading the pages of the first refresh cycle: the
//                     top pane the selected channel's headlines, the bottom pane the banner.
// Then it takes commands on standard input, one a line, and reports each when it is done:
//   "refresh"      runs a refresh cycle as the tray menu's refresh does; reports
//                  "refreshed <ns> <1 when the pop-up notice is shown, else 0>";
//   "show-bar"     shows the ticker bar as the tray menu's bar item does; reports "bar <ns>";
//   "hide-popup"   hides the pop-up notice as its close button does; "popup-hidden <ns>";
//   "close-popup"  closes the pop-up notice, its pane and all; "popup-closed <ns>".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <thread>

#include "ui/BrolavekApp.h"
#include "ui/BrowserPane.h"
#include "ui/PopupFrame.h"
#include "ui/TickerBar.h"

namespace {

long long Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Report(const char* what, long long when) {
    std::printf("%s %lld\n", what, when);
    std::fflush(stdout);
}

// When a pane first finished loading its page, and when it first did so with the first
// refresh cycle's content in it.
struct PaneTimes {
    long long page = 0;
    long long content = 0;
};

class ProbedApp : public BrolavekApp {
  public:
    bool OnInit() override {
        if (!BrolavekApp::OnInit()) {
            return false;
        }
        MainFrame* main = GetMainFrame();
        if (main == nullptr) {
            return true;
        }
        // The panes tell their windows when a page has finished loading.
        main->topPane->Bind(EVT_PANE_LOADED, [this](wxCommandEvent& event) {
            OnLoaded(event, "gora_plik.htm", top, [this] { return SelectedChannelHasItems(); });
        });
        main->bottomPane->Bind(EVT_PANE_LOADED, [this](wxCommandEvent& event) {
            OnLoaded(event, "dol_plik.htm", bottom,
                     [this] { return channelList.bannerTime.IsValid(); });
        });
        return true;
    }

  private:
    // A pane's page has loaded: with the first cycle's content when `hasContent` says so.
    void OnLoaded(wxCommandEvent& event, const char* page, PaneTimes& times,
                  const std::function<bool()>& hasContent) {
        event.Skip();
        if (!event.GetString().EndsWith(page)) {
            return;
        }
        const long long now = Now();
        Note(times.page, now);
        if (hasContent()) {
            Note(times.content, now);
        }
        ReportWhenBothLoaded();
    }

    bool SelectedChannelHasItems() const {
        const int selected = channelList.selectedChannel;
        return selected >= 0 && selected < channelList.Count() &&
               !channelList.channels[selected]->items.empty();
    }

    static void Note(long long& time, long long now) {
        if (time == 0) {
            time = now;
        }
    }

    void ReportWhenBothLoaded() {
        if (!pagesReported && top.page != 0 && bottom.page != 0) {
            pagesReported = true;
            Report("pages", std::max(top.page, bottom.page));
        }
        if (!headlinesReported && top.content != 0 && bottom.content != 0) {
            headlinesReported = true;
            Report("headlines", std::max(top.content, bottom.content));
            ReadCommands();
        }
    }

    // Commands come on their own thread and run on the GUI thread, one after the other.
    void ReadCommands() {
        std::thread([this] {
            for (std::string line; std::getline(std::cin, line);) {
                CallAfter([this, line] { RunCommand(line); });
            }
        }).detach();
    }

    void RunCommand(const std::string& command) {
        if (command == "refresh") {
            channelList.RefreshAll();
            const bool shown = popupFrame != nullptr && popupFrame->IsShown();
            std::printf("refreshed %lld %d\n", Now(), shown ? 1 : 0);
            std::fflush(stdout);
        } else if (command == "show-bar") {
            ShowTickerBar();
            Report("bar", Now());
        } else if (command == "hide-popup" && popupFrame != nullptr) {
            popupFrame->Hide();
            Report("popup-hidden", Now());
        } else if (command == "close-popup") {
            ClosePopupFrame();
            Report("popup-closed", Now());
        }
    }

    PaneTimes top;
    PaneTimes bottom;
    bool pagesReported = false;
    bool headlinesReported = false;
};

}  // namespace

int main(int argc, char** argv) {
    wxApp::SetInstance(new ProbedApp);
    return wxEntry(argc, argv);
}
