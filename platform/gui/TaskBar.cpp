#include "platform/gui/TaskBar.h"

#include <wx/toplevel.h>

#include <gtk/gtk.h>

namespace {

GtkWindow* NativeWindow(wxTopLevelWindow* window) {
    GtkWidget* widget = window->GetHandle();
    return widget != nullptr && GTK_IS_WINDOW(widget) ? GTK_WINDOW(widget) : nullptr;
}

}  // namespace

void ListInTaskBar(wxTopLevelWindow* window, bool listed) {
    GtkWindow* native = NativeWindow(window);
    if (native == nullptr) {
        return;
    }
    // Task bars leave out what asks to be left out, and windows of the utility type.
    gtk_window_set_skip_taskbar_hint(native, !listed);
    gtk_window_set_type_hint(native,
                             listed ? GDK_WINDOW_TYPE_HINT_NORMAL : GDK_WINDOW_TYPE_HINT_UTILITY);
}

void Unminimise(wxTopLevelWindow* window) {
    GtkWindow* native = NativeWindow(window);
    GdkWindow* shown = native != nullptr ? gtk_widget_get_window(GTK_WIDGET(native)) : nullptr;
    if (shown == nullptr || (gdk_window_get_state(shown) & GDK_WINDOW_STATE_ICONIFIED) == 0) {
        return;
    }
    // Hidden, the window only forgets; shown, it is mapped again, which brings it back where
    // the window manager unmapped it.
    gtk_window_deiconify(native);
    if (gtk_widget_get_visible(GTK_WIDGET(native))) {
        // A window manager that keeps a minimised window mapped (mutter) brings it back
        // only when asked to activate it, as a task bar asks.
        gtk_window_present(native);
    }
}
