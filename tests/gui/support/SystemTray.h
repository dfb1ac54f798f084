#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>

#include <wx/gdicmn.h>

class wxProcess;

// A system tray of the XEmbed kind (wmsystemtray) on the test's display, started by the
// test and ended with it.
class SystemTray {
  public:
    // Starts the tray and waits until the display has one.
    SystemTray();
    // Ends the tray and waits until it is gone and the test's process has handled its going:
    // the icons it held are back with their programs, which know the tray is gone. A tray
    // started next may get the ended one's window numbers, and an icon that asked the ended
    // tray to take it only now would be taken by the new tray as well as asking it itself.
    ~SystemTray();
    SystemTray(const SystemTray&) = delete;
    SystemTray& operator=(const SystemTray&) = delete;

    bool Started() const { return started; }
    // Whether the tray program still runs.
    bool Running() const;
    // Asks the tray to take a window of the test's process as an icon, as a tray icon asks.
    void Dock(unsigned long window) const;

  private:
    wxProcess* process = nullptr;
    long pid = 0;
    bool started = false;
    // The window that holds the tray selection for the tray.
    unsigned long selectionOwner = 0;
};

// The program's tray icon as the display shows it: the toolkit's status icon lives in a
// plug window of its own that the tray embeds.
class ShownTrayIcon {
  public:
    // Finds the icon's window; it exists once an icon has been set.
    ShownTrayIcon();
    ~ShownTrayIcon();

    bool Found() const { return window != nullptr; }
    // Waits until the tray has embedded the icon and given it its room.
    bool WaitUntilInTray();
    // The middle of the icon on the screen.
    wxPoint Centre() const;
    std::string Tooltip() const;
    // How many pictures have been set on the icon since it was found (or counted from).
    int PicturesSet() const { return picturesSet; }
    void ResetCount() { picturesSet = 0; }
    // Called at every picture set, right after it is set.
    std::function<void()> onPicture;

  private:
    static void Notified(GObject*, GParamSpec*, gpointer self);

    GtkWidget* window = nullptr;
    GtkWidget* image = nullptr;
    gulong handler = 0;
    int picturesSet = 0;
};
