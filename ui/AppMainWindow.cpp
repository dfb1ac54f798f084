// The application's main window: created on first use, switched between its views, and
// closed when the program ends.

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "platform/gui/WindowPlacement.h"
#include "ui/BrolavekApp.h"
#include "ui/DataFiles.h"

namespace {

long ReadGeometry(const char* suffix, long fallback) {
    return ReadNumber(std::string(Key::MainWindow) + suffix, fallback);
}

// Where the window was, with the size defaults of the caller; whatever the file holds, on
// the screen.
wxRect StoredGeometry(long defaultWidth, long defaultHeight) {
    return FittedToScreen(ReadGeometry(Key::PosX, 10), ReadGeometry(Key::PosY, 100),
                          ReadGeometry(Key::SizeX, defaultWidth),
                          ReadGeometry(Key::SizeY, defaultHeight), wxSize(1, 1));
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
// unless told not to. Where no tray holds the icon, hiding it minimises it, which window
// managers allow only to a window whose hints ask for it: it asks for it (and still for no
// decorations). Its hints let the window manager close it too (Alt+F4, the window menu, a
// task bar's "Close"), which ends the program: without a tray there is no "Zakończ".
MainFrame* BrolavekApp::CreateMainFrame(bool forSettings) {
    const bool onTop = ReadNumber(Key::MainOnTop, forSettings ? 1 : 0) != 0;
    long style = wxNO_BORDER | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX;
    if (!forSettings && TrayAvailable()) {
        style |= wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR;
    }
    if (onTop) {
        style |= wxSTAY_ON_TOP;
    }
    const wxRect stored = StoredGeometry(forSettings ? 320 : 300, forSettings ? 490 : 420);
    mainFrame = new MainFrame("Brolavek", stored.GetPosition(), stored.GetSize(), style,
                              Key::MainWindow, &mainFrame, ID_MAIN_FRAME);
    mainFrame->ownTaskBarEntry = forSettings;

    const wxIcon icon = LoadAppIcon();
    if (icon.IsOk()) {
        mainFrame->SetIcon(icon);
    }
    // The first layout stores no size unless it had to raise it to the minimum.
    mainFrame->LayoutChildren();
    mainFrame->SetBackgroundColour(*wxWHITE);
    if (!forSettings) {
        // The stored size, or the minimum the first layout has stored.
        mainFrame->ResizeAndLayout(StoredGeometry(320, 420).GetSize());
        mainFrame->viewMode = VIEW_NEWS;
    }
    // Raised to its minimum size, the window may reach past the screen's edge.
    const wxPoint onScreen = KeptOnScreen(mainFrame->GetPosition(), mainFrame->GetSize());
    if (onScreen != mainFrame->GetPosition()) {
        mainFrame->Move(onScreen);
    }
    return mainFrame;
}
