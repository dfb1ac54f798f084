#pragma once

#include <wx/app.h>

#include "app/TickerApp.h"
#include "ui/MainFrame.h"

// The toolkit's application object: the program's TickerApp with its windows.
class BrolavekApp : public wxApp, public TickerApp {
  public:
    bool OnInit() override;
    int OnExit() override;

    // The main window: null while there is none.
    MainFrame* GetMainFrame() const { return mainFrame; }
    int GetMainViewMode() override;
    // The main window in its news or settings view, created (and shown) when there is
    // none; an existing window is not shown by these.
    MainView* ShowMain() override;
    MainView* ShowMainSettings() override;
    MainFrame* ShowMainFrame();
    MainFrame* ShowMainFrameSettings();
    // Ends the program the way closing the main window does: the main window, the ticker
    // bar and the pop-up notice are closed.
    void CloseMainWindow();

    // The ticker bar and the pop-up notice, as the main window uses them. Showing the bar
    // returns whether there is one to show.
    bool ShowTickerBar();
    bool ShowTickerBarAt(int channel, int item);
    void CloseTickerBar();
    void ClosePopupFrame();

    MainFrame* mainFrame = nullptr;

  protected:
    void CloseWindows() override;

  private:
    MainFrame* CreateMainFrame(bool forSettings);
};

// The program's application object, for the windows.
BrolavekApp& TheApp();

wxDECLARE_APP(BrolavekApp);
