/*
 * Sets a window's GTK type hint to notification or normal, and shows or raises it through GTK and
 * GDK without activating it.
 */
#include "platform/gui/NoticeWindow.h"

#include <wx/toplevel.h>

#include <gtk/gtk.h>

void TreatAsNotice(wxTopLevelWindow* window, bool notice) {
    GtkWidget* widget = window->GetHandle();
    if (widget != nullptr && GTK_IS_WINDOW(widget)) {
        gtk_window_set_type_hint(GTK_WINDOW(widget), notice ? GDK_WINDOW_TYPE_HINT_NOTIFICATION
                                                            : GDK_WINDOW_TYPE_HINT_NORMAL);
    }
}

void ShowNotice(wxTopLevelWindow* window) {
    if (!window->IsShown()) {
        window->ShowWithoutActivating();
    }
    GdkWindow* native = gtk_widget_get_window(window->GetHandle());
    // A window with no GDK window yet is not raised.
    if (native != nullptr) {
        gdk_window_raise(native);
    }
}
