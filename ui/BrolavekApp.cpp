#include "ui/BrolavekApp.h"

bool BrolavekApp::OnInit() {
    return TickerApp::OnInit();
}

int BrolavekApp::OnExit() {
    TickerApp::OnExit();
    StopTray();
    return wxApp::OnExit();
}

void BrolavekApp::CloseWindows() {
    CloseTickerBar();
    ClosePopupFrame();
}
