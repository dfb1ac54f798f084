#pragma once

#include <wx/colour.h>
#include <wx/font.h>

// The looks the settings view and the proxy dialog share.

// Link-like text and buttons.
inline wxColour LinkRed() {
    return wxColour(153, 0, 0);
}

// A 9-point font of the default family.
inline wxFont SettingsFont(wxFontWeight weight = wxFONTWEIGHT_NORMAL) {
    return wxFont(9, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, weight);
}

// The font of the buttons and links: 9-point roman, underlined.
inline wxFont LinkFont() {
    return wxFont(9, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, true);
}
