#pragma once

#include <memory>

#include <wx/app.h>
#include <wx/timer.h>

#include "app/TickerApp.h"
#include "platform/gui/TrayPresence.h"
#include "ui/MainFrame.h"
#include "ui/TrayIcon.h"

class PopupFrame;
class TickerBar;

// The toolkit's application object: the program's TickerApp with its windows.
class BrolavekApp : public wxApp, public TickerApp {
  public:
    bool Initialize(int& argumentCount, wxChar** arguments) override;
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
    // Ends the program, as the tray's "Zakończ" and the end signals ask: the download in
    // progress is cancelled, no other starts, open dialogs are dismissed, and the windows
    // close and the event loop ends at once, or as soon as a download or a dialog that
    // waits in a handler below this one has returned.
    void EndProgram();
    // No download and no modal dialog waits in a handler below this one: windows closed
    // now cannot be deleted from under a handler that still runs.
    bool CanCloseWindowsNow() const;

    // The tray icon: connected, disconnected, or blinking while a leading channel has
    // fresh news that the user is not looking at.
    void UpdateTrayIcon() override;
    // Whether the desktop runs a system tray now. Without one the tray icon cannot be
    // reached, and the main window must not be hidden to it.
    static bool TrayAvailable();
    // Without a tray, keeps a window of the program on the screen: a hidden main window
    // comes back unless the ticker bar is shown in its place. With one, the tray icon
    // brings the main window back.
    void KeepAWindowInReach();

    // The ticker bar, created hidden with its ticker running when there is none.
    TickerBar* GetTickerBar();
    // Shows the ticker bar (made when there is none) with its stored settings; the second
    // form shows the item at once. Both return whether the bar stands where its settings
    // put it, so that the main window may go out of its way.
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
    std::unique_ptr<TrayIcon> trayIcon;
    // Its ticks go to the tray icon; only UpdateTrayIcon starts and stops it.
    std::unique_ptr<wxTimer> blinkTimer;
    // Tells when a tray starts or stops, for the main window to follow.
    std::unique_ptr<TrayWatch> trayWatch;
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
    // A tray started or stopped: the main window is listed in task bars exactly while no
    // tray holds the icon that stands for it, and without a tray it is kept in reach.
    void FollowTray();
    // The window manager minimised the ticker bar: it is hidden instead.
    void HideMinimisedTickerBar();
    void OnEndTimer();
    void FinishEnding();

    // Retries an end that had to wait; made on first use.
    std::unique_ptr<wxTimer> endTimer;
};

// The program's application object, for the windows.
BrolavekApp& TheApp();

wxDECLARE_APP(BrolavekApp);
