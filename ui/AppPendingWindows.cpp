// TODO(ticker bar, pop-up notice): the main window reaches the ticker bar and the pop-up
// notice through these. Until those windows are part of the program there is no bar to
// show and nothing to close.

#include "ui/BrolavekApp.h"

bool BrolavekApp::ShowTickerBar() {
    return false;
}

bool BrolavekApp::ShowTickerBarAt(int, int) {
    return false;
}

void BrolavekApp::CloseTickerBar() {}

void BrolavekApp::ClosePopupFrame() {}
