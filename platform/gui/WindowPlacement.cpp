#include "platform/gui/WindowPlacement.h"

#include "platform/gui/DisplayBackend.h"

#include <wx/settings.h>
#include <wx/toplevel.h>

namespace {

// Where a window of `length` starting at `start` lies within a screen side of `screen`.
int KeptWithin(int start, int length, int screen) {
    if (start < 0) {
        return 0;
    }
    return start + length > screen ? screen - length : start;
}

}  // namespace

void PlaceWindow(wxTopLevelWindow* window, const wxRect& rect) {
    if (window->GetPosition() == rect.GetPosition()) {
        // A position one pixel off first, so the real one counts as a change.
        window->Move(rect.x + 1, rect.y);
    }
    window->SetSize(rect);
}

wxPoint KeptOnScreen(const wxPoint& at, const wxSize& size) {
    return wxPoint(KeptWithin(at.x, size.x, wxSystemSettings::GetMetric(wxSYS_SCREEN_X)),
                   KeptWithin(at.y, size.y, wxSystemSettings::GetMetric(wxSYS_SCREEN_Y)));
}

bool DragWindowTo(wxWindow* window, const wxPoint& to) {
    if (!DisplayPlacesWindows()) {
        return false;
    }
    const wxPoint before = window->GetPosition();
    window->Move(to);
    return window->GetPosition() != before;
}
