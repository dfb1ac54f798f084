#pragma once

#include <memory>
#include <string>

#include <wx/defs.h>
#include <wx/string.h>
#include <wx/thread.h>
#include <wx/timer.h>

#include "feeds/ChannelList.h"
#include "platform/InstanceLock.h"

class MainView;
class PagePane;

// Everything that lives as long as the program: the channel list, the refresh timer,
// the network lock and the single-instance lock. It brings the program up, drives the
// refresh cycle and shuts down. The windows are reached through the virtual methods
// below, which the windowed program overrides; without windows they do nothing.
class TickerApp {
  public:
    TickerApp();
    virtual ~TickerApp();

    // The one application object of the process.
    static TickerApp& Get();

    // Start-up; false when another copy runs for the same user.
    bool OnInit();
    // Shut-down; returns 0.
    int OnExit();
    void OnRefreshTimer(wxTimerEvent& event);

    // The windows.
    virtual void UpdateTrayIcon() {}
    // VIEW_NEWS or VIEW_SETTINGS, -1 without a main window.
    virtual int GetMainViewMode() { return -1; }
    // Creates the main window when none exists, puts it into its news view and returns it.
    virtual MainView* ShowMain() { return nullptr; }
    // The same in the settings view.
    virtual MainView* ShowMainSettings() { return nullptr; }
    // Opens the pop-up notice for the alert channel's first new item.
    virtual void ShowAlertNotice() {}

    // Sets the built-in pairs' states from a new start-channel choice and refreshes the
    // pairs it enables.
    void ApplyStartChannel(int choice);

    // The version check at start-up, and the page that announces a newer version, built
    // from the channel's title and first item and loaded into the pane (when there is one).
    void CheckVersion();
    void OpenVersionPage(PagePane* pane, Channel& channel);

    // Ending. Once the program is asked to end, the download in progress is cancelled and
    // no other starts; start-up skips what is left of it.
    void RequestEnd() { endRequested = true; }
    bool EndRequested() const { return endRequested; }

    // Desktop integration.
    void SetAutostart(bool on);
    // Opens an http, https or mailto URL with the desktop's opener; anything else, and an
    // empty URL, is refused without a word.
    void OpenInBrowser(const std::string& url);

    std::unique_ptr<wxTimer> refreshTimer;
    wxCriticalSection networkLock;
    ChannelList channelList;
    // Held from start-up to shut-down: one copy runs for the user at a time.
    std::unique_ptr<InstanceLock> instanceLock;
    // Downloads under way: more than one when a handler that runs while one waits starts
    // another.
    int downloadsRunning = 0;

  protected:
    // Start-up steps that belong to the windows: the tray icon, then the main window.
    virtual void StartTray() {}
    // Closes the main window, the ticker bar and the pop-up notice, and their timers.
    virtual void CloseWindows() {}
    // Shut-down's last step for the windows: the blink timer stopped and deleted, the tray
    // icon taken away.
    virtual void StopTray() {}

  private:
    // Takes the single-instance lock; false when another copy holds it.
    bool TakeInstanceLock();
    void PrepareFolders();
    void SetChannelListStartValues();

    bool endRequested = false;
};
