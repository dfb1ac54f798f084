#include "ui/BrolavekApp.h"
#include "ui/TickerBar.h"

TickerBar* BrolavekApp::GetTickerBar() {
    if (tickerBar == nullptr) {
        TickerBar::CreateHidden(&tickerBar);
    }
    return tickerBar;
}

bool BrolavekApp::ShowTickerBar() {
    GetTickerBar()->ShowBar(true);
    return true;
}

bool BrolavekApp::ShowTickerBarAt(int channel, int item) {
    ShowTickerBar();
    tickerBar->ShowItem(channel, item);
    return true;
}

void BrolavekApp::CloseTickerBar() {
    if (tickerBar != nullptr) {
        tickerBar->Close(true);
    }
}
