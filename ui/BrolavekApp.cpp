#include "ui/BrolavekApp.h"

#include "ui/MessageLog.h"

BrolavekApp& TheApp() {
    return static_cast<BrolavekApp&>(TickerApp::Get());
}

bool BrolavekApp::OnInit() {
    return TickerApp::OnInit();
}

wxAppTraits* BrolavekApp::CreateTraits() {
    return new BrolavekTraits;
}

int BrolavekApp::OnExit() {
    TickerApp::OnExit();
    return wxApp::OnExit();
}

void BrolavekApp::CloseWindows() {
    if (mainFrame != nullptr) {
        mainFrame->Close(true);
    }
    CloseTickerBar();
    ClosePopupFrame();
}
