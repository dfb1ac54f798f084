#pragma once

#include <wx/app.h>

#include "app/TickerApp.h"

class PopupFrame;
class TickerBar;
class TrayIcon;
class wxTimer;

// The toolkit's application object: the program's TickerApp with its windows.
class BrolavekApp : public wxApp, public TickerApp {
  public:
    bool OnInit() override;
    int OnExit() override;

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

    TrayIcon* trayIcon = nullptr;
    // Its ticks go to the tray icon; only UpdateTrayIcon starts and stops it.
    wxTimer* blinkTimer = nullptr;
    // Cleared by the bar when it closes.
    TickerBar* tickerBar = nullptr;
    PopupFrame* popupFrame = nullptr;

  protected:
    void StartTray() override;
    void CloseWindows() override;

  private:
    bool UserIsLookingAtFreshNews();
    void StopBlinking();
    void StopTray();
};

wxDECLARE_APP(BrolavekApp);
