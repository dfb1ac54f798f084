#include "ui/BrolavekApp.h"
#include "ui/TickerBar.h"

TickerBar* BrolavekApp::GetTickerBar() {
    if (tickerBar == nullptr) {
        TickerBar::CreateHidden(&tickerBar);
    }
    return tickerBar;
}

void BrolavekApp::CloseTickerBar() {
    if (tickerBar != nullptr) {
        tickerBar->Close(true);
    }
}
