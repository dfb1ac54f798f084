#pragma once

#include <string>

#include "tests/gui/support/HelperProgram.h"

// A real window manager on the test's display, started by the test and ended with it:
// placement, decorations, stacking and struts as a user's desktop has them.
class WindowManager {
  public:
    // "openbox", "mutter" (GNOME's, in its X11 mode), "xfwm4" (Xfce's), "xfce" (xfwm4 with
    // Xfce's panel, as an Xfce session has them) or "kwin_x11" (KDE's).
    explicit WindowManager(const std::string& managerName);
    // Ends it and waits until it no longer manages the display, so that the next window
    // manager's start does not take what it left behind for its own.
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Whether it runs and manages the display.
    bool Started() const { return started; }
    const std::string& Name() const { return name; }

    // The window manager that the test's environment names in BROLAVEK_WINDOW_MANAGER;
    // empty when it names none.
    static std::string Requested();

  private:
    std::string name;
    // Its home and user folders, its own and removed with it: what it writes there (KDE's
    // and Xfce's settings, caches) stays out of the user's desktop, and what the user's
    // desktop has set there (a theme, a decoration, a number of workspaces) stays out of
    // the test.
    std::string home;
    HelperProgram program;
    bool started = false;
};

// The name of the window manager that manages the display now, as it publishes it on its
// check window; empty when none does.
std::string RunningWindowManager();

// Waits until the running window manager has handled everything sent to it before the
// call (a window's end, a strut's change), so that what it publishes on the root window
// then stays: it answers a request for a new window's frame extents only after those.
// True at once without a window manager.
bool WindowManagerCaughtUp();
