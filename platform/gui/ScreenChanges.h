#pragma once

#include <functional>
#include <memory>

// Word when the screen changes under the program's windows: its size (RandR: a laptop
// docked or undocked, a projector, a virtual machine's window resized) or the work area
// that the window manager publishes (a panel that comes, goes or changes its size, or the
// window manager's own answer to the new size).

// Runs `changed` after each such change, as the X server tells it, until the watch goes.
// It runs from the event loop once the events that told it have been handled (the
// toolkit's own reading of the new screen size among them), once for a burst of them.
class ScreenWatch {
  public:
    explicit ScreenWatch(std::function<void()> changed);
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

  private:
    class Listener;
    std::unique_ptr<Listener> listener;
};
