#pragma once

#include <wx/gdicmn.h>

class wxTopLevelWindow;
class wxWindow;

// Moves and sizes a top-level window. The toolkit passes a position on to the display only
// when it differs from the one it remembers, and it does not pass on a dialog's creation
// position at all: a dialog shown at its creation position would appear wherever the
// window manager (or, without one, the display) puts it. This passes it on unless the
// display already shows the window there.
void PlaceWindow(wxTopLevelWindow* window, const wxRect& rect);

// Where a window of `size` wanted at `at` goes so that it lies within the screen: pushed
// back from the right and bottom edges, and never before the screen's start.
wxPoint KeptOnScreen(const wxPoint& at, const wxSize& size);

// A window's geometry as read from the settings, made safe to use whatever numbers were
// stored there: the size at least `minimum` and at most the screen's (or the area's), and
// the position where the window lies within it.
wxRect FittedToScreen(long x, long y, long width, long height, const wxSize& minimum);
wxRect FittedWithin(const wxRect& area, long x, long y, long width, long height,
                    const wxSize& minimum);

// The program's own drag of a window: moves it to `to` and tells whether it now stands
// elsewhere, so that only a real move is stored. A display that does not let programs
// place their windows (Wayland) moves nothing.
bool DragWindowTo(wxWindow* window, const wxPoint& to);
