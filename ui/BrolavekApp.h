#pragma once

#include <wx/app.h>

#include "app/TickerApp.h"
#include "ui/MainFrame.h"

class PopupFrame;
class TickerBar;
class TrayIcon;
class wxTimer;

// The toolkit's application object: the program's TickerApp with its windows.
class BrolavekApp : public wxApp, public TickerApp {
  public:
    bool OnInit() override;
    int OnExit() override;
    wxAppTraits* CreateTraits() override;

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

    // The tray icon: connected, disconnected, or blinking while a leading channel has
    // fresh news that the user is not looking at.
    void UpdateTrayIcon() override;
    // Whether the desktop runs a system tray now. Without one the tray icon cannot be
    // reached, and the main window must not be hidden to it.
    static bool TrayAvailable();

    // The ticker bar, created hidden with its ticker running when there is none.
    TickerBar* GetTickerBar();
    // Shows the ticker bar (made when there is none) with its stored settings; the second
    // form shows the item at once. Both return whether there is a bar to show.
    bool ShowTickerBar();
    bool ShowTickerBarAt(int channel, int item);
    // Closes the ticker bar when there is one.
    void CloseTickerBar();

    // The pop-up notice, created hidden on first use.
    PopupFrame* GetPopupFrame();
    // Grows the notice in for the alert channel's first new item, with its sound, on top
    // of other windows but without taking the keyboard focus.
    void ShowAlertNotice() override;
    // Closes the notice when there is one.
    void ClosePopupFrame();

    MainFrame* mainFrame = nullptr;
    TrayIcon* trayIcon = nullptr;
    // Its ticks go to the tray icon; only UpdateTrayIcon starts and stops it.
    wxTimer* blinkTimer = nullptr;
    // Cleared by the bar when it closes.
    TickerBar* tickerBar = nullptr;
    PopupFrame* popupFrame = nullptr;

  protected:
    void StartTray() override;
    void CloseWindows() override;
    void StopTray() override;

  private:
    MainFrame* CreateMainFrame(bool forSettings);
    bool UserIsLookingAtFreshNews();
    void StopBlinking();
};

// The program's application object, for the windows.
BrolavekApp& TheApp();

wxDECLARE_APP(BrolavekApp);
