#include "platform/gui/ShowDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

bool ShowingDesktop() {
    GdkDisplay* gdkDisplay = gdk_display_get_default();
    if (gdkDisplay == nullptr || !GDK_IS_X11_DISPLAY(gdkDisplay)) {
        return false;
    }
    // The window manager keeps the state on the root window for pagers and task bars.
    Display* display = GDK_DISPLAY_XDISPLAY(gdkDisplay);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool read =
        XGetWindowProperty(display, DefaultRootWindow(display),
                           XInternAtom(display, "_NET_SHOWING_DESKTOP", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success;
    // Format 32 comes as longs on the client side.
    const bool showing = read && type == XA_CARDINAL && format == 32 && count == 1 &&
                         data != nullptr && *reinterpret_cast<const long*>(data) != 0;
    if (data != nullptr) {
        XFree(data);
    }
    return showing;
}
