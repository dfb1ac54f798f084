#include "ui/BrolavekApp.h"

#include "ui/PopupFrame.h"

bool BrolavekApp::OnInit() {
    return TickerApp::OnInit();
}

int BrolavekApp::OnExit() {
    TickerApp::OnExit();
    StopTray();
    return wxApp::OnExit();
}

void BrolavekApp::CloseWindows() {
    if (popupFrame != nullptr) {
        popupFrame->Close(true);
    }
}
