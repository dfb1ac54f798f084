#pragma once

#include <functional>
#include <memory>

// Whether the desktop runs a system tray, and word when that changes. A tray of the XEmbed
// kind holds the screen's tray selection (_NET_SYSTEM_TRAY_S<screen>) while it runs; the
// toolkit docks a tray icon in whichever tray holds it, one that starts later too. Trays
// come and go while a program runs: a panel restarts, its tray applet is removed, or it
// starts only after the programs of the session.

// Whether a tray holds the selection now; never on a display without trays (Wayland).
bool TrayRuns();

// Runs `changed` each time a tray takes the selection or lets it go (it ended, or its panel
// restarted), as the X server tells it, until the watch goes. It runs from the event loop,
// after the event that told it has been handled.
class TrayWatch {
  public:
    explicit TrayWatch(std::function<void()> changed);
    ~TrayWatch();
    TrayWatch(const TrayWatch&) = delete;
    TrayWatch& operator=(const TrayWatch&) = delete;

  private:
    class Listener;
    std::unique_ptr<Listener> listener;
};
