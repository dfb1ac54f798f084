#include "ui/BrolavekApp.h"
#include "ui/TickerBar.h"

TickerBar* BrolavekApp::GetTickerBar() {
    if (tickerBar == nullptr) {
        TickerBar::CreateHidden(&tickerBar);
    }
    return tickerBar;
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
