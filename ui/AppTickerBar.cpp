#include "ui/BrolavekApp.h"
#include "ui/TickerBar.h"

TickerBar* BrolavekApp::GetTickerBar() {
    if (tickerBar == nullptr) {
        TickerBar::CreateHidden(&tickerBar);
        tickerBar->WhenGone([this] { ShowMainWindowHiddenForTheBar(); });
    }
    return tickerBar;
}

void BrolavekApp::ShowMainWindowHiddenForTheBar() {
    // With a tray, its icon brings the main window back. Without one, a main window hidden
    // while the bar stood in for it would leave the user with no window at all.
    if (mainFrame != nullptr && !mainFrame->IsShown() && !EndRequested() && !TrayAvailable()) {
        mainFrame->Show();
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
