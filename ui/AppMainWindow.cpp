// The application's main window: created on first use, switched between its views, and
// closed when the program ends.

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "ui/BrolavekApp.h"
#include "ui/DataFiles.h"

namespace {

long ReadGeometry(const char* suffix, long fallback) {
    return ReadNumber(std::string(Key::MainWindow) + suffix, fallback);
}

}  // namespace

int BrolavekApp::GetMainViewMode() {
    return mainFrame != nullptr ? mainFrame->ViewMode() : -1;
}

MainView* BrolavekApp::ShowMain() {
    return ShowMainFrame();
}

MainView* BrolavekApp::ShowMainSettings() {
    return ShowMainFrameSettings();
}

MainFrame* BrolavekApp::ShowMainFrame() {
    if (mainFrame == nullptr) {
        CreateMainFrame(false);
    }
    mainFrame->EnterNewsView();
    return mainFrame;
}

MainFrame* BrolavekApp::ShowMainFrameSettings() {
    if (mainFrame == nullptr) {
        CreateMainFrame(true);
    }
    mainFrame->EnterSettingsView();
    return mainFrame;
}

void BrolavekApp::CloseMainWindow() {
    if (mainFrame != nullptr) {
        mainFrame->Close(true);
    } else {
        CloseTickerBar();
        ClosePopupFrame();
    }
}

// Made for the news view it stays off the task bar, where the tray stands for it, and on
// top only when asked; made for the settings it has a task-bar button and stays on top
// unless told not to.
MainFrame* BrolavekApp::CreateMainFrame(bool forSettings) {
    const bool onTop = ReadNumber(Key::MainOnTop, forSettings ? 1 : 0) != 0;
    long style = wxNO_BORDER | wxSYSTEM_MENU;
    if (!forSettings && TrayAvailable()) {
        style |= wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR;
    }
    if (onTop) {
        style |= wxSTAY_ON_TOP;
    }
    const wxPoint position(ReadGeometry(Key::PosX, 10), ReadGeometry(Key::PosY, 100));
    const wxSize size = forSettings
                            ? wxSize(ReadGeometry(Key::SizeX, 320), ReadGeometry(Key::SizeY, 490))
                            : wxSize(ReadGeometry(Key::SizeX, 300), ReadGeometry(Key::SizeY, 420));
    mainFrame = new MainFrame("Brolavek", position, size, style, Key::MainWindow, &mainFrame,
                              ID_MAIN_FRAME);

    const wxIcon icon = LoadAppIcon();
    if (icon.IsOk()) {
        mainFrame->SetIcon(icon);
    }
    // The first layout stores no size unless it had to raise it to the minimum.
    mainFrame->LayoutChildren();
    mainFrame->SetBackgroundColour(*wxWHITE);
    if (!forSettings) {
        // The stored size, or the minimum the first layout has stored.
        mainFrame->ResizeAndLayout(
            wxSize(ReadGeometry(Key::SizeX, 320), ReadGeometry(Key::SizeY, 420)));
        mainFrame->viewMode = VIEW_NEWS;
    }
    return mainFrame;
}
