#pragma once

#include <cctype>
#include <cstring>
#include <string>

#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include "tests/gui/support/GuiTest.h"

// Real pointer and keyboard input aimed at windows, and text typed into fields.

inline bool ClickWindow(wxWindow* window) {
    return window != nullptr && ClickAt(CentreOf(window));
}

// Input that ends a modal loop must be handled by that loop itself, not by a loop nested in
// it: these send the input and return without waiting for it.
inline bool ClickLater(wxWindow* window) {
    return window != nullptr && MoveMouseTo(CentreOf(window)) && wxUIActionSimulator().MouseClick();
}
inline bool PressKeyLater(int keyCode) {
    return wxUIActionSimulator().Char(keyCode);
}

// One character on the test display's keyboard (US layout): capitals and the upper signs
// of the number and punctuation keys need the shift key.
inline bool TypeChar(char c) {
    static const char kShifted[] = "~!@#$%^&*()_+{}|:\"<>?";
    static const char kBase[] = "`1234567890-=[]\\;',./";
    if (const char* at = c != '\0' ? std::strchr(kShifted, c) : nullptr) {
        return PressKey(kBase[at - kShifted], wxMOD_SHIFT);
    }
    if (std::isupper(static_cast<unsigned char>(c))) {
        return PressKey(std::tolower(static_cast<unsigned char>(c)), wxMOD_SHIFT);
    }
    return PressKey(static_cast<unsigned char>(c));
}

// Replaces the field's text by typing: a click into it, select all, delete, the keys.
inline bool TypeInto(wxTextCtrl* field, const std::string& text) {
    if (!ClickWindow(field) || !RunEventsUntil([&] { return field->HasFocus(); }) ||
        !PressKey('a', wxMOD_CONTROL) || !PressKey(WXK_BACK)) {
        return false;
    }
    for (char c : text) {
        if (!TypeChar(c)) {
            return false;
        }
    }
    return RunEventsUntil([&] { return field->GetValue() == wxString::FromUTF8(text); });
}
