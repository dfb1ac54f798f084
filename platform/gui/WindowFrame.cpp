#include "platform/gui/WindowFrame.h"

#include <wx/toplevel.h>

#include <gtk/gtk.h>

void SizeWithoutFrame(wxTopLevelWindow* window) {
    GtkWidget* widget = window->GetHandle();
    if (widget == nullptr || !GTK_IS_WINDOW(widget) ||
        gtk_window_get_decorated(GTK_WINDOW(widget))) {
        return;
    }
    // The toolkit reads the published frame in a handler of its own on the window's property
    // changes. Without that handler it learns none, and shows the window at once instead of
    // holding it back until the window manager has published one.
    wxTopLevelWindowGTK* toolkitWindow = window;
    g_signal_handlers_disconnect_matched(widget,
                                         GSignalMatchType(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA),
                                         g_signal_lookup("property-notify-event", GTK_TYPE_WIDGET),
                                         0, nullptr, nullptr, toolkitWindow);
}
