/*
 * Steers GDK toward its X11 backend unless GDK_BACKEND is set, and answers both display questions
 * by whether a default display exists and is an X11 one.
 */
#include "platform/gui/DisplayBackend.h"

#include <cstdlib>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace {

bool DisplayIsX11() {
    GdkDisplay* display = gdk_display_get_default();
    return display != nullptr && GDK_IS_X11_DISPLAY(display);
}

}  // namespace

void PreferX11Backend() {
    if (std::getenv("GDK_BACKEND") == nullptr) {
        gdk_set_allowed_backends("x11,*");
    }
}

bool DisplayPlacesWindows() {
    return DisplayIsX11();
}

bool DisplayHoldsTrayIcons() {
    return DisplayIsX11();
}
