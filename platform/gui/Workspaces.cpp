#include "platform/gui/Workspaces.h"

#include <wx/toplevel.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "platform/gui/WindowMapping.h"

namespace {

void AskForEveryWorkspace(wxTopLevelWindow* window) {
    GtkWidget* widget = window->GetHandle();
    if (widget != nullptr && GTK_IS_WINDOW(widget)) {
        gtk_window_stick(GTK_WINDOW(widget));
    }
}

// The window's X window, on an X display only.
GdkWindow* XWindowOf(wxTopLevelWindow* window) {
    GtkWidget* widget = window->GetHandle();
    GdkWindow* shown = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    return shown != nullptr && GDK_IS_X11_WINDOW(shown) ? shown : nullptr;
}

}  // namespace

void ShowOnEveryWorkspace(wxTopLevelWindow* window) {
    AskForEveryWorkspace(window);
    // Window managers let the request go when the window is hidden, and the toolkit with
    // them; one that is still letting it go when the window is shown again drops it from
    // the new showing too. It is asked again once the window is shown.
    OnEveryMap(window, [window] { AskForEveryWorkspace(window); });
}

void BringToUser(wxTopLevelWindow* window) {
    GdkWindow* shown = XWindowOf(window);
    if (shown == nullptr) {
        window->Raise();
        return;
    }
    // The window manager takes the requests in order: a window just shown is taken in
    // first, then moved, then activated. The time is the server's own, so that no window
    // manager takes the request for a stale one and refuses it.
    gdk_x11_window_move_to_current_desktop(shown);
    gtk_window_present_with_time(GTK_WINDOW(window->GetHandle()), gdk_x11_get_server_time(shown));
}

bool OnCurrentWorkspace(wxTopLevelWindow* window) {
    GdkWindow* shown = XWindowOf(window);
    if (shown == nullptr) {
        return true;
    }
    constexpr guint32 kEveryWorkspace = 0xFFFFFFFF;
    const guint32 on = gdk_x11_window_get_desktop(shown);
    return on == kEveryWorkspace ||
           on == gdk_x11_screen_get_current_desktop(gdk_window_get_screen(shown));
}
