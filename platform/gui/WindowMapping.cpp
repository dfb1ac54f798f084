#include "platform/gui/WindowMapping.h"

#include <wx/toplevel.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <memory>

#include "platform/gui/DisplayBackend.h"

namespace {

// For the widget signals whose handlers take one pointer beside the widget and return
// whether they handled it ("map-event", "draw"): the action runs, the signal goes on.
gboolean RunAction(GtkWidget*, gpointer, gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
    return FALSE;
}

void ConnectAction(GtkWidget* widget, const char* signal, std::function<void()> action) {
    if (widget == nullptr) {
        return;
    }
    // The action lives as long as the handler: freed when it is disconnected with the widget.
    g_signal_connect_data(
        widget, signal, G_CALLBACK(RunAction), new std::function<void()>(std::move(action)),
        [](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); },
        GConnectFlags(0));
}

// A map event can come for a window the program has hidden since it was mapped: a window
// manager that maps a window again (as it takes in a change of state) after the program
// hid it. GTK keeps such a window hidden, but the toolkit's own handler counts it shown
// again, and a later Show() then does nothing: the window would never come back. This runs
// after that handler, on every top-level window that asks for its map events, and sets the
// toolkit's count back.
void KeepShownTrue(wxTopLevelWindow* window) {
    GtkWidget* widget = window->GetHandle();
    constexpr char kKept[] = "brolavek-shown-kept-true";
    if (widget == nullptr || g_object_get_data(G_OBJECT(widget), kKept) != nullptr) {
        return;
    }
    g_object_set_data(G_OBJECT(widget), kKept, window);
    ConnectAction(widget, "map-event", [window, widget] {
        if (!gtk_widget_get_visible(widget)) {
            window->wxWindowBase::Show(false);
        }
    });
}

}  // namespace

bool ShownInItsFrame(wxTopLevelWindow* window) {
    GtkWidget* widget = window->GetHandle();
    GdkWindow* shown = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    if (shown == nullptr || !GDK_IS_X11_WINDOW(shown)) {
        return false;
    }
    XWindowAttributes attributes;
    return XGetWindowAttributes(GDK_WINDOW_XDISPLAY(shown), GDK_WINDOW_XID(shown), &attributes) !=
               0 &&
           attributes.map_state == IsViewable;
}

void OnEveryMap(wxTopLevelWindow* window, std::function<void()> action) {
    KeepShownTrue(window);
    GtkWidget* widget = window->GetHandle();
    // What must hold on the screen is asked for only while the window is to be shown.
    ConnectAction(widget, "map-event", [widget, action = std::move(action)] {
        if (gtk_widget_get_visible(widget)) {
            action();
        }
    });
}

void KeepAbove(wxTopLevelWindow* window, bool above) {
    GtkWidget* widget = window->GetHandle();
    if (widget != nullptr && GTK_IS_WINDOW(widget)) {
        gtk_window_set_keep_above(GTK_WINDOW(widget), above);
    }
}

void KeepPositionTrue(wxTopLevelWindow* window) {
    // Once shown inside its frame, the window stands where its frame's corner is: the
    // toolkit, and the window's move handler, are told so as the display's notice of a move
    // tells them. The window is not moved there: a window manager may show a frame at the
    // screen's corner first and then move it where the window asked to be (kwin does), and
    // a move asked for then would keep the window in the corner. A window manager may also
    // map the window inside a frame it has not placed or shown yet; the frame's corner then
    // says nothing, and the place is read when the window is next drawn.
    auto waiting = std::make_shared<bool>(false);
    auto learnPlace = [window, waiting] {
        GdkWindow* shown = gtk_widget_get_window(window->GetHandle());
        // Only an X display places windows, and tells where.
        if (shown == nullptr || !DisplayPlacesWindows()) {
            *waiting = false;
            return;
        }
        *waiting = !ShownInItsFrame(window);
        if (*waiting) {
            return;
        }
        int x = 0;
        int y = 0;
        gdk_window_get_root_origin(shown, &x, &y);
        if (wxPoint(x, y) != window->GetPosition()) {
            // Where the window itself lies, as the display's notices give it.
            gdk_window_get_origin(shown, &x, &y);
            window->GTKConfigureEvent(x, y);
        }
    };
    OnEveryMap(window, learnPlace);
    ConnectAction(window->GetHandle(), "draw", [waiting, learnPlace] {
        if (*waiting) {
            learnPlace();
        }
    });
}

wxSize DisplayedSize(wxTopLevelWindow* window) {
    GtkWidget* widget = window->GetHandle();
    GdkWindow* shown = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    if (shown == nullptr) {
        return window->GetSize();
    }
    return wxSize(gdk_window_get_width(shown), gdk_window_get_height(shown));
}

bool DisplayedAt(wxTopLevelWindow* window, const wxRect& rect) {
    if (!ShownInItsFrame(window) || DisplayedSize(window) != rect.GetSize()) {
        return false;
    }
    int x = 0;
    int y = 0;
    gdk_window_get_root_origin(gtk_widget_get_window(window->GetHandle()), &x, &y);
    return wxPoint(x, y) == rect.GetPosition();
}
