// The main window's two views: the news (the two panes) and the settings notebook.

#include <wx/bmpbuttn.h>
#include <wx/notebook.h>
#include <wx/panel.h>

#include "app/TickerApp.h"
#include "ui/MainFrame.h"

void MainFrame::EnterNewsView() {
    if (notebook != nullptr) {
        notebook->Hide();
    }
    if (saveButton != nullptr) {
        saveButton->Hide();
    }
    if (viewMode != VIEW_NEWS) {
        viewMode = VIEW_NEWS;
        topPanel->Show();
        bottomPanel->Show();
    }
    LayoutChildren();
}

void MainFrame::EnterSettingsView() {
    topPanel->Hide();
    bottomPanel->Hide();
    viewMode = VIEW_SETTINGS;
    BuildSettingsView();
    saveSize = false;
    TickerApp::Get().channelList.ShowChannelList(sourcesPane);
    InitSourceChecks();
    ApplySourceLimit();
    if (notebook != nullptr) {
        notebook->Show();
    }
    if (saveButton != nullptr) {
        saveButton->Show();
    }
    // This layout therefore stores no size: the view does not change the window's.
    saveSize = false;
    LayoutChildren();
    Refresh(true);
}
