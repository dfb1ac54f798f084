#include "platform/gui/WindowPlacement.h"

#include <algorithm>
#include <climits>

#include <wx/settings.h>
#include <wx/toplevel.h>

#include "platform/gui/DisplayBackend.h"
#include "platform/gui/WindowMapping.h"

namespace {

// Where a window of `length` starting at `start` lies within the side of an area from
// `low` to `high`: pushed back from the far end, and never before the near one. Computed
// wide, so that no stored number, however large, can overflow.
int KeptWithin(long long start, long long length, int low, int high) {
    if (start < low) {
        return low;
    }
    return static_cast<int>(start + length > high ? std::max<long long>(low, high - length)
                                                  : start);
}

wxPoint KeptWithinArea(const wxRect& area, const wxPoint& at, const wxSize& size) {
    return wxPoint(KeptWithin(at.x, size.x, area.x, area.GetRight() + 1),
                   KeptWithin(at.y, size.y, area.y, area.GetBottom() + 1));
}

wxRect WholeScreen() {
    return wxRect(0, 0, wxSystemSettings::GetMetric(wxSYS_SCREEN_X),
                  wxSystemSettings::GetMetric(wxSYS_SCREEN_Y));
}

int Between(long value, int lowest, int highest) {
    return static_cast<int>(std::clamp<long>(value, lowest, std::max(lowest, highest)));
}

}  // namespace

void PlaceWindow(wxTopLevelWindow* window, const wxRect& rect) {
    // A window that stands there already, as the toolkit knows, is left where it is: a
    // window manager may change a move it is asked for where it kept the window's place
    // when it showed it (xfwm4 pushes a window lower than its theme's title bar away from
    // the screen's edge).
    if (window->GetRect() == rect && DisplayedAt(window, rect)) {
        return;
    }
    if (window->GetPosition() == rect.GetPosition()) {
        // A position one pixel off first, so the real one counts as a change.
        window->Move(rect.x < INT_MAX ? rect.x + 1 : rect.x - 1, rect.y);
    }
    window->SetSize(rect);
}

wxPoint KeptOnScreen(const wxPoint& at, const wxSize& size) {
    return KeptWithinArea(WholeScreen(), at, size);
}

wxRect FittedToScreen(long x, long y, long width, long height, const wxSize& minimum) {
    return FittedWithin(WholeScreen(), x, y, width, height, minimum);
}

wxRect FittedWithin(const wxRect& area, long x, long y, long width, long height,
                    const wxSize& minimum) {
    const wxSize size(Between(width, minimum.x, area.width),
                      Between(height, minimum.y, area.height));
    const wxPoint at(Between(x, INT_MIN, INT_MAX), Between(y, INT_MIN, INT_MAX));
    return wxRect(KeptWithinArea(area, at, size), size);
}

bool DragWindowTo(wxWindow* window, const wxPoint& to) {
    if (!DisplayPlacesWindows()) {
        return false;
    }
    const wxPoint before = window->GetPosition();
    window->Move(to);
    return window->GetPosition() != before;
}
