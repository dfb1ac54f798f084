/*
 * Settles the display backend and the browser panes before the toolkit starts. Sets the toolkit
 * texts and end-request watching before the program's own start, and closes the main window,
 * ticker bar and notice.
 */
#include "ui/BrolavekApp.h"

#include "platform/gui/DisplayBackend.h"
#include "platform/gui/ToolkitTexts.h"
#include "ui/BrowserPane.h"
#include "ui/MessageLog.h"
#include "ui/ProgramEnd.h"

// The static cast holds only because the TickerApp object is this BrolavekApp.
BrolavekApp& TheApp() {
    return static_cast<BrolavekApp&>(TickerApp::Get());
}

bool BrolavekApp::Initialize(int& argumentCount, wxChar** arguments) {
    // What must be settled before the toolkit starts.
    PreferX11Backend();
    PrepareBrowserPanes();
    return wxApp::Initialize(argumentCount, arguments);
}

bool BrolavekApp::OnInit() {
    UsePolishToolkitTexts();
    WatchForEndRequests();
    return TickerApp::OnInit();
}

wxAppTraits* BrolavekApp::CreateTraits() {
    return new BrolavekTraits;
}

int BrolavekApp::OnExit() {
    // The program's own end runs before the toolkit's.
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
