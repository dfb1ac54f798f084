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
