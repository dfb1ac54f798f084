#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/stattext.h>
#include <wx/window.h>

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

// Sets the control's font and sizes it to its content in that font: this toolkit keeps the
// size a control got with its first font, which cuts a bold text short, and learns a new
// font's size only later. A text is measured directly. A width given (> 0) is kept; the
// height always follows the font.
inline void ApplyFont(wxWindow* control, const wxFont& font, int width = -1) {
    control->SetFont(font);
    control->InvalidateBestSize();
    wxSize size = control->GetBestSize();
    if (auto* text = dynamic_cast<wxStaticText*>(control)) {
        size = text->GetTextExtent(text->GetLabelText()) + wxSize(1, 0);
    }
    control->SetSize(width > 0 ? width : size.x, size.y);
}
