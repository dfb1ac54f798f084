// TODO(ticker bar): the main window reaches the ticker bar through these. Until the bar is
// part of the program there is no bar to show and none to close.

#include "ui/BrolavekApp.h"

bool BrolavekApp::ShowTickerBar() {
    return false;
}

bool BrolavekApp::ShowTickerBarAt(int, int) {
    return false;
}

void BrolavekApp::CloseTickerBar() {}
