#pragma once

#include <gtk/gtk.h>

#include <string>

#include <wx/font.h>
#include <wx/settings.h>

// Makes the desktop's default font the one described ("DejaVu Sans 11"), the way a
// desktop's settings service does when the user picks another font: the toolkit's default
// font, and every window made afterwards, follow it. True when the toolkit took it.
inline bool UseDesktopFont(const std::string& description) {
    g_object_set(gtk_settings_get_default(), "gtk-font-name", description.c_str(), nullptr);
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetNativeFontInfoDesc() ==
           wxString::FromUTF8(description);
}
