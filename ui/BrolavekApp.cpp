#include "ui/BrolavekApp.h"

#include "ui/MessageLog.h"
#include "ui/ProgramEnd.h"

BrolavekApp& TheApp() {
    return static_cast<BrolavekApp&>(TickerApp::Get());
}

bool BrolavekApp::OnInit() {
    WatchForEndRequests();
    return TickerApp::OnInit();
}

wxAppTraits* BrolavekApp::CreateTraits() {
    return new BrolavekTraits;
}

int BrolavekApp::OnExit() {
    TickerApp::OnExit();
    StopTray();
    return wxApp::OnExit();
}

void BrolavekApp::CloseWindows() {
    if (mainFrame != nullptr) {
        mainFrame->Close(true);
    }
    CloseTickerBar();
    ClosePopupFrame();
}
