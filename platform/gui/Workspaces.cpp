#include "platform/gui/Workspaces.h"

#include <wx/toplevel.h>

#include <gtk/gtk.h>

#include "platform/gui/WindowMapping.h"

namespace {

void AskForEveryWorkspace(wxTopLevelWindow* window) {
    GtkWidget* widget = window->GetHandle();
    if (widget != nullptr && GTK_IS_WINDOW(widget)) {
        gtk_window_stick(GTK_WINDOW(widget));
    }
}

}  // namespace

void ShowOnEveryWorkspace(wxTopLevelWindow* window) {
    AskForEveryWorkspace(window);
    // Window managers let the request go when the window is hidden, and the toolkit with
    // them; one that is still letting it go when the window is shown again drops it from
    // the new showing too. It is asked again once the window is shown.
    OnEveryMap(window, [window] { AskForEveryWorkspace(window); });
}
