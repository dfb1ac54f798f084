#include "platform/gui/WindowPlacement.h"

#include <wx/toplevel.h>

void PlaceWindow(wxTopLevelWindow* window, const wxRect& rect) {
    if (window->GetPosition() == rect.GetPosition()) {
        // A position one pixel off first, so the real one counts as a change.
        window->Move(rect.x + 1, rect.y);
    }
    window->SetSize(rect);
}
