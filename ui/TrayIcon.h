#pragma once

#include <map>
#include <string>

#include <wx/icon.h>
#include <wx/taskbar.h>

class BrolavekApp;
class MainView;
class wxTimerEvent;
class wxTopLevelWindow;

// The tray menu's commands (the refresh command's number is in ui/Ids.h).
constexpr int ID_TRAY_SHOW_BAR = 8018;
constexpr int ID_TRAY_QUIT = 8020;
constexpr int ID_TRAY_SHOW_MAIN = 8028;

// How often the icon changes while it blinks.
constexpr int BLINK_INTERVAL_MS = 500;

// The program's icon in the desktop's system tray. A click brings the main window up, the
// menu offers the ticker bar, the main window, a refresh and the exit, and the blink
// timer's ticks step the icon through the three blink pictures. Which icon shows is
// decided by BrolavekApp::UpdateTrayIcon.
class TrayIcon : public wxTaskBarIcon {
  public:
    explicit TrayIcon(BrolavekApp& program);
    ~TrayIcon() override;

    // Shows the icon file with the tooltip. Each file is read on its first showing only: the
    // blink shows its pictures twice a second. A file that cannot be used (the installed
    // copy standing in for a damaged one) leaves the icon shown last, with the new tooltip;
    // the path is remembered either way.
    void ShowIcon(const std::string& path, const wxString& tooltip);

    // Shows the menu on a window of our own: the toolkit's own helper window would be
    // left behind hidden and keep the program from ending when its last window closes.
    bool PopupMenu(wxMenu* menu) override;

    // Full path of the icon file now shown; empty until the first icon is set.
    std::string currentIcon;
    // Full paths of the blink icons, in their order.
    std::string blinkIcons[3];
    // Index of the next blink icon.
    unsigned blinkIndex = 0;

  private:
    // On this toolkit the tray reports a click with the left button as it goes down.
    void OnLButtonUp(wxTaskBarIconEvent& event);
    // The tray asks for the menu (the right button).
    void OnRButtonUp(wxTaskBarIconEvent& event);
    void OnShowMain(wxCommandEvent& event);
    void OnShowBar(wxCommandEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    // The main window (created in its news view when there is none) with its two pages
    // loaded, each built first when its file is missing; null without a main window.
    MainView* ShowMainWithPages();

    // The icon read from the file, read when first asked for.
    const wxIcon& IconFor(const std::string& path);

    BrolavekApp& app;
    wxTopLevelWindow* menuHost = nullptr;
    std::map<std::string, wxIcon> loadedIcons;
    // The picture on show: the last icon that could be read.
    wxIcon shownIcon;
};
