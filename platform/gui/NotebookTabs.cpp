/*
 * Overrides the theme's side padding on a notebook's tabs with a CSS rule built from the pixel
 * count.
 */
#include "platform/gui/NotebookTabs.h"

#include <gtk/gtk.h>

#include <string>

#include <wx/notebook.h>

void SetTabSidePadding(wxNotebook* notebook, int pixels) {
    const std::string side = std::to_string(pixels) + "px";
    // For 6 this gives "tab { padding-left: 6px; padding-right: 6px; }".
    const std::string rules = "tab { padding-left: " + side + "; padding-right: " + side + "; }";
    // The widget's style context keeps its own reference to the rules.
    GtkCssProvider* padding = gtk_css_provider_new();
    gtk_css_provider_load_from_data(padding, rules.c_str(), -1, nullptr);
    // Application priority ranks above the theme's providers, so this padding wins over the
    // theme's.
    gtk_style_context_add_provider(gtk_widget_get_style_context(notebook->GetHandle()),
                                   GTK_STYLE_PROVIDER(padding),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(padding);
}
