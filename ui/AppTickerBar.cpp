#include "platform/gui/ShowDesktop.h"
#include "platform/gui/TaskBar.h"
#include "ui/BrolavekApp.h"
#include "ui/TickerBar.h"

TickerBar* BrolavekApp::GetTickerBar() {
    if (tickerBar == nullptr) {
        TickerBar::CreateHidden(&tickerBar);
        tickerBar->WhenGone([this] { KeepAWindowInReach(); });
        tickerBar->Bind(wxEVT_ICONIZE, [this](wxIconizeEvent& event) {
            event.Skip();
            if (event.IsIconized()) {
                CallAfter(&BrolavekApp::HideMinimisedTickerBar);
            }
        });
    }
    return tickerBar;
}

void BrolavekApp::HideMinimisedTickerBar() {
    // The bar has no task-bar entry to come back from: minimised by the window manager (its
    // window menu, a shortcut), it would be out of everyone's reach. It is hidden, as its
    // close button hides it, and shows as an ordinary bar when next asked for. Minimised
    // while the desktop is shown, it comes back by itself when the user ends that.
    if (tickerBar != nullptr && tickerBar->IsShown() && tickerBar->IsIconized() &&
        !ShowingDesktop()) {
        tickerBar->ShowBar(false);
        Unminimise(tickerBar);
    }
}

void BrolavekApp::KeepAWindowInReach() {
    // A main window hidden while the bar stood in for it, or hidden into a tray that went,
    // would leave the user with no window at all.
    const bool barShown = tickerBar != nullptr && tickerBar->IsShown();
    if (mainFrame != nullptr && !mainFrame->IsShown() && !barShown && !EndRequested() &&
        !TrayAvailable()) {
        mainFrame->ShowWindow();
    }
}

bool BrolavekApp::ShowTickerBar() {
    return GetTickerBar()->ShowBar(true);
}

bool BrolavekApp::ShowTickerBarAt(int channel, int item) {
    const bool placed = ShowTickerBar();
    tickerBar->ShowItem(channel, item);
    return placed;
}

void BrolavekApp::CloseTickerBar() {
    if (tickerBar != nullptr) {
        tickerBar->Close(true);
    }
}
