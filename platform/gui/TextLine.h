#pragma once

#include <wx/font.h>
#include <wx/string.h>

class wxWindow;

// Where a line of text in a font lies on the screen, in the window's logical pixels,
// counted from the top of the line as the toolkit lays it out. Some faces draw accents over
// capitals above the line's top, and some letters reach below its bottom: the ink can
// start above 0 and end below `lineHeight`.
struct LineInk {
    int inkTop = 0;
    int inkBottom = 0;  // one past the lowest row of ink
    int lineHeight = 0;
};

// How the window's toolkit lays out the text in the font.
LineInk MeasureLine(wxWindow* window, const wxFont& font, const wxString& text);

// Makes a text window (a static text) draw its line `above` pixels below its top and keep
// `below` pixels under it, whatever its theme pads it with: room for ink outside the line.
void SetLinePadding(wxWindow* text, int above, int below);
