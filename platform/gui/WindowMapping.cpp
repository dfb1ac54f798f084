#include "platform/gui/WindowMapping.h"

#include <wx/toplevel.h>

#include <gtk/gtk.h>

#include "platform/gui/DisplayBackend.h"

namespace {

gboolean OnMapEvent(GtkWidget*, GdkEvent*, gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
    return FALSE;
}

}  // namespace

void OnEveryMap(wxTopLevelWindow* window, std::function<void()> action) {
    GtkWidget* widget = window->GetHandle();
    if (widget == nullptr) {
        return;
    }
    // The action lives as long as the handler: freed when it is disconnected with the widget.
    g_signal_connect_data(
        widget, "map-event", G_CALLBACK(OnMapEvent), new std::function<void()>(std::move(action)),
        [](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); },
        GConnectFlags(0));
}

void KeepAbove(wxTopLevelWindow* window, bool above) {
    GtkWidget* widget = window->GetHandle();
    if (widget != nullptr && GTK_IS_WINDOW(widget)) {
        gtk_window_set_keep_above(GTK_WINDOW(widget), above);
    }
}

void KeepPositionTrue(wxTopLevelWindow* window) {
    // Once mapped, the window manager has placed the window: its frame's corner is where
    // the window stands. Moving the window there changes nothing on the screen but tells
    // the toolkit, and the window's move handler, where that is.
    OnEveryMap(window, [window] {
        GdkWindow* shown = gtk_widget_get_window(window->GetHandle());
        if (shown == nullptr || !DisplayPlacesWindows()) {
            return;
        }
        int x = 0;
        int y = 0;
        gdk_window_get_root_origin(shown, &x, &y);
        if (wxPoint(x, y) != window->GetPosition()) {
            window->Move(x, y);
        }
    });
}
