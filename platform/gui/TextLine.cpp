#include "platform/gui/TextLine.h"

#include <gtk/gtk.h>

#include <string>

#include <wx/fontutil.h>
#include <wx/window.h>

LineInk MeasureLine(wxWindow* window, const wxFont& font, const wxString& text) {
    // The window's own layout context carries the display's resolution, scale and font
    // rendering, which decide where the ink falls.
    const std::string utf8 = text.utf8_string();
    PangoLayout* layout = gtk_widget_create_pango_layout(window->GetHandle(), utf8.c_str());
    pango_layout_set_font_description(layout, font.GetNativeFontInfo()->description);
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    g_object_unref(layout);
    LineInk measured;
    measured.inkTop = ink.y - logical.y;
    measured.inkBottom = ink.y + ink.height - logical.y;
    measured.lineHeight = logical.height;
    return measured;
}

void SetLinePadding(wxWindow* text, int above, int below) {
    // One set of rules per window, replaced at each call: the style context keeps every
    // provider it is given.
    static const char* const kProviderKey = "brolavek-line-padding";
    GtkWidget* widget = text->GetHandle();
    GtkStyleContext* style = gtk_widget_get_style_context(widget);
    auto* previous =
        static_cast<GtkStyleProvider*>(g_object_get_data(G_OBJECT(widget), kProviderKey));
    if (previous != nullptr) {
        gtk_style_context_remove_provider(style, previous);
    }
    const std::string rules = "* { padding-top: " + std::to_string(above) +
                              "px; padding-bottom: " + std::to_string(below) +
                              "px; min-height: 0; }";
    GtkCssProvider* padding = gtk_css_provider_new();
    gtk_css_provider_load_from_data(padding, rules.c_str(), -1, nullptr);
    gtk_style_context_add_provider(style, GTK_STYLE_PROVIDER(padding),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
    // The widget holds the provider until it goes or the next call replaces it.
    g_object_set_data_full(G_OBJECT(widget), kProviderKey, padding, g_object_unref);
}
