#pragma once

#include <map>
#include <string>

#include "tests/gui/support/HelperProgram.h"

// A Wayland compositor (weston) beside the test's X display, drawn in a window of that
// display, with a seat fed by its pointer and keyboard: programs started with its
// Environment() find a Wayland session as well as an X one, as in GNOME on Wayland with
// XWayland; with GDK_BACKEND=wayland they are native Wayland clients.
class NestedWayland {
  public:
    NestedWayland();
    ~NestedWayland();
    NestedWayland(const NestedWayland&) = delete;
    NestedWayland& operator=(const NestedWayland&) = delete;

    bool Started() const { return started; }
    // XDG_RUNTIME_DIR and WAYLAND_DISPLAY of the compositor.
    std::map<std::string, std::string> Environment() const;

  private:
    std::string runtimeDir;
    HelperProgram weston;
    bool started = false;
};
