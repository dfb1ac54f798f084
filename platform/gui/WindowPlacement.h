#pragma once

#include <wx/gdicmn.h>

class wxTopLevelWindow;

// Moves and sizes a top-level window. The toolkit passes a position on to the display only
// when it differs from the one it remembers, and it does not pass on a dialog's creation
// position at all: a dialog shown at its creation position would appear wherever the
// window manager (or, without one, the display) puts it. This always passes it on.
void PlaceWindow(wxTopLevelWindow* window, const wxRect& rect);
