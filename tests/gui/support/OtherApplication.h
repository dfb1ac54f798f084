#pragma once

#include <X11/Xlib.h>

// A window of another application, as the one the user works in: a plain X window made
// over a connection of its own, with nothing that ties it to the test's own windows (no
// process id, client leader or window group of theirs), so that window managers count it
// as another program's. It takes the keyboard focus when the window manager gives it.
class OtherApplication {
  public:
    // Shows the window at the place and waits until the window manager has taken it in.
    explicit OtherApplication(const char* title);
    ~OtherApplication();
    OtherApplication(const OtherApplication&) = delete;
    OtherApplication& operator=(const OtherApplication&) = delete;

    bool Shown() const { return shown; }
    Window Id() const { return window; }
    // Whether the keyboard focus is on the window.
    bool HasFocus() const;

  private:
    Display* display = nullptr;
    Window window = 0;
    bool shown = false;
};
