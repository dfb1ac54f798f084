#include "ui/BrolavekApp.h"
#include "ui/TickerBar.h"

TickerBar* BrolavekApp::GetTickerBar() {
    if (tickerBar == nullptr) {
        TickerBar::CreateHidden(&tickerBar);
        tickerBar->WhenGone([this] { KeepAWindowInReach(); });
    }
    return tickerBar;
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
