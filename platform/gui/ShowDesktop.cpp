#include "platform/gui/ShowDesktop.h"

#include <vector>

#include <gdk/gdkx.h>

#include "platform/gui/XProperties.h"

bool ShowingDesktop() {
    GdkDisplay* gdkDisplay = gdk_display_get_default();
    if (gdkDisplay == nullptr || !GDK_IS_X11_DISPLAY(gdkDisplay)) {
        return false;
    }
    // The window manager keeps the state on the root window for pagers and task bars.
    Display* display = GDK_DISPLAY_XDISPLAY(gdkDisplay);
    const std::vector<long> showing =
        ReadCardinals(display, DefaultRootWindow(display), "_NET_SHOWING_DESKTOP");
    return showing.size() == 1 && showing[0] != 0;
}
