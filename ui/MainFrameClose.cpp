// Closing the main window ends the program: the other windows go with it.

#include "app/AppConfig.h"
#include "ui/BrolavekApp.h"
#include "ui/MainFrame.h"

void MainFrame::OnClose(wxCloseEvent&) {
    BrolavekApp& app = TheApp();
    // A handler below this one may still wait in a download or a dialog, and may belong to
    // this window: it goes out of sight now and is closed again once they have returned.
    if (!app.CanCloseWindowsNow()) {
        Hide();
        app.EndProgram();
        return;
    }
    app.RequestEnd();
    app.ClosePopupFrame();
    app.CloseTickerBar();
    if (appSlot != nullptr) {
        *appSlot = nullptr;
    }
    geometryCommit.Now();
    // With no window left the toolkit leaves its event loop and the program ends.
    Destroy();
}
