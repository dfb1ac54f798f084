#pragma once

#include <functional>

#include <wx/colour.h>
#include <wx/control.h>
#include <wx/font.h>
#include <wx/string.h>

class wxButton;
class wxNotebook;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

// The looks the settings view and the proxy dialog share.

// Link-like text and buttons.
inline wxColour LinkRed() {
    return wxColour(153, 0, 0);
}

// The texts of the settings view and the proxy dialog: a face with Arial's metrics, which
// these narrow windows were laid out for and which is narrower than the desktop's usual
// face, one point below the desktop's font size (9 points at the usual 10), so that the
// view grows with the size the user chose for the desktop.
wxFont SettingsFont(wxFontWeight weight = wxFONTWEIGHT_NORMAL);

// The buttons: the roman face of the same size (Times New Roman's metrics), underlined.
wxFont LinkFont();

// Check boxes and radio boxes get no background colour of their own: on this toolkit it
// paints over their tick mark and dot. They show the white page behind them.

// Sets the control's font and sizes it to its content in that font: this toolkit keeps the
// size a control got with its first font, which cuts a bold text short, and learns a new
// font's size only later. A text is measured directly. A width given (> 0) is kept; the
// height always follows the font.
void ApplyFont(wxWindow* control, const wxFont& font, int width = -1);

// Breaks the text into lines at its blanks so that no line is wider than `width` as
// `measure` tells; a word wider than that on its own is broken between its letters.
wxString WrapText(const wxString& text, int width,
                  const std::function<int(const wxString&)>& measure);

// Sets the font and the text of a static text, check box or button, the text broken into
// lines where the control would otherwise be wider than `width`, and sizes the control to
// its content. The text is shown as it is ("&" is no keyboard mnemonic).
void ApplyFontAndText(wxControl* control, const wxFont& font, const wxString& text, int width);

// The width a field needs to show the text whole, in the field's font.
int FieldWidthFor(const wxTextCtrl* field, const wxString& text);

// Where a text that follows the static text on its last line begins.
wxPoint EndOfLastLine(wxStaticText* text);

// Gives the notebook's tabs less room beside their labels than the desktop's theme does,
// so that the three tabs of the settings view fit the narrow window side by side.
void NarrowTabs(wxNotebook* notebook);

// Gives a button the link look, open: LinkFont, its text in the link colour. The toolkit
// draws a button's text without its font's underline, so the text is marked up as
// underlined as well.
void StyleLinkButton(wxButton* button);

// Opens or shuts a button drawn in the link colours. Shut, it takes the desktop's colours
// of a shut button, grey text on the button's face: the link colours would hide that it is
// shut.
void EnableLinkButton(wxButton* button, bool enable);
