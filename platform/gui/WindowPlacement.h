#pragma once

#include <wx/gdicmn.h>

class wxTopLevelWindow;
class wxWindow;

// Moves and sizes a top-level window. The toolkit passes a position on to the display only
// when it differs from the one it remembers, and it does not pass on a dialog's creation
// position at all: a dialog shown at its creation position would appear wherever the
// window manager (or, without one, the display) puts it. This always passes it on.
void PlaceWindow(wxTopLevelWindow* window, const wxRect& rect);

// Where a window of `size` wanted at `at` goes so that it lies within the screen: pushed
// back from the right and bottom edges, and never before the screen's start.
wxPoint KeptOnScreen(const wxPoint& at, const wxSize& size);

// The program's own drag of a window: moves it to `to` and tells whether it now stands
// elsewhere, so that only a real move is stored. A display that does not let programs
// place their windows (Wayland) moves nothing.
bool DragWindowTo(wxWindow* window, const wxPoint& to);
