#pragma once

#include <wx/colour.h>
#include <wx/stattext.h>

// A text that carries a link for its owner: the ticker bar's headline and the link texts
// of the settings pages. It paints its text in one of two colour pairs (normal, and red
// for a new item) and takes no pointer input of its own: presses and moves over it reach
// the window beneath, as if it were not there.
class LinkLabel : public wxStaticText {
  public:
    static constexpr int NORMAL_COLOURS = 0;
    static constexpr int NEW_ITEM_COLOURS = 1;

    // The toolkit's static text arguments. The font is the face stored under the window
    // name + "/font" (a native font description), else the default face, always at 10
    // points. Makes code page 1250 the default encoding of every font created afterwards.
    LinkLabel(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& position,
              const wxSize& size, long style, const wxString& name);

    void SetURL(const wxString& newUrl) { url = newUrl; }
    wxString GetURL() const { return url; }

    // NORMAL_COLOURS or NEW_ITEM_COLOURS; they show at the next repaint.
    void UseColours(int index);

    // Makes every letter of the label's line show whole within `room` pixels of height:
    // the line gets room for the ink its face draws above and below it (accents over
    // capitals, ogonki, descenders) and, only when the line is still taller than `room`, a
    // smaller font. Returns the height the label then needs; it may exceed `room` only
    // when even the smallest font does.
    int FitLineInto(int room);

  private:
    // Hands a pointer event over the label to the parent, in the parent's coordinates.
    void PassToParent(wxMouseEvent& event);

    // The font the label was made with: each fitting starts from it.
    wxFont madeFont;
    // The room last given above and below the line (as width and height).
    wxSize linePadding = wxDefaultSize;
    wxColour backgrounds[2];
    wxColour foregrounds[2];
    wxString url;
};
