#include "tests/gui/support/ScaledScreen.h"

#include <X11/Xatom.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <wx/dialog.h>

#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/ProgramWindows.h"
#include "tests/gui/support/WindowManager.h"

int DisplayScale() {
    return gdk_window_get_scale_factor(gdk_get_default_root_window());
}

wxSize ScreenInDevicePixels() {
    Display* display = XDisplay();
    return wxSize(DisplayWidth(display, DefaultScreen(display)),
                  DisplayHeight(display, DefaultScreen(display)));
}

wxRect DeviceRect(wxWindow* top) {
    GdkWindow* shown = gtk_widget_get_window(top->GetHandle());
    return shown != nullptr ? WindowRect(GDK_WINDOW_XID(shown)) : wxRect();
}

StandInPanel::StandInPanel(int thickness) : height(thickness) {
    const wxSize screen = ScreenInDevicePixels();
    const int scale = DisplayScale();
    // For example, with a 1920x1080 screen, a thickness of 48 and a scale of 2, the dialog goes at
    // (0, 516) with a size of 960x24 logical pixels: the bottom 48 device rows.
    window = new wxDialog(nullptr, wxID_ANY, "panel", wxPoint(0, (screen.y - height) / scale),
                          wxSize(screen.x / scale, height / scale), wxBORDER_NONE);
    GtkWindow* native = GTK_WINDOW(window->GetHandle());
    // Realized first so that an X window exists for the type hint and for GDK_WINDOW_XID.
    gtk_widget_realize(GTK_WIDGET(native));
    gtk_window_set_type_hint(native, GDK_WINDOW_TYPE_HINT_DOCK);
    // The strut, left, right, top, bottom and the extents of each, counts device pixels.
    const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, screen.x - 1};
    Display* display = XDisplay();
    const Window xid = GDK_WINDOW_XID(gtk_widget_get_window(GTK_WIDGET(native)));
    XChangeProperty(display, xid, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    // The strut reaches the server before Show maps the panel.
    XSync(display, False);
    window->Show();
}

StandInPanel::~StandInPanel() {
    DestroyAndWait(window);
    // What the window manager publishes once the panel has gone is in place for the next.
    WindowManagerCaughtUp();
}

bool StandInPanel::Reserved() const {
    const wxRect area = PublishedWorkArea();
    // The bottom of the work area plus one is its first row outside. With 1080 rows and a
    // thickness of 48, that bottom must be at most 1031.
    return !area.IsEmpty() && area.GetBottom() + 1 <= ScreenInDevicePixels().y - height;
}
