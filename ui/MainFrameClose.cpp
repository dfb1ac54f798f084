// Closing the main window ends the program: the other windows go with it.

#include "app/AppConfig.h"
#include "ui/BrolavekApp.h"
#include "ui/MainFrame.h"

void MainFrame::OnClose(wxCloseEvent&) {
    BrolavekApp& app = TheApp();
    app.ClosePopupFrame();
    app.CloseTickerBar();
    if (appSlot != nullptr) {
        *appSlot = nullptr;
    }
    if (commitTimer.IsRunning()) {
        commitTimer.Stop();
        CommitConfig();
    }
    // With no window left the toolkit leaves its event loop and the program ends.
    Destroy();
}
