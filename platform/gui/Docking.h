#pragma once

#include <array>

#include <wx/gdicmn.h>

#include "platform/gui/DevicePixels.h"

class wxTopLevelWindow;

// Docking a slim window to the top or bottom screen edge as a desktop panel that reserves
// its strip, so that maximised windows leave it free. On X11 this is the dock window type
// with a strut (_NET_WM_STRUT_PARTIAL) and the work area (_NET_WORKAREA) that the window
// manager publishes, both in device pixels.

enum class DockEdge { Top, Bottom };

struct DockPlacement {
    ScreenRect bar;       // where the toolkit places the bar, as high as it is, in logical pixels
    ScreenRect device;    // the device pixels the bar covers on the screen
    ScreenRect reserved;  // the strip kept free for it, in device pixels
};

// Where a bar `barHeight` logical pixels high docks within `freeArea` (the screen less what
// other panels reserve, in device pixels) on a desktop of the scale: along the area's top
// or bottom, flush against it to the device pixel, across its whole width. The toolkit
// counts it at the logical pixel its top lies in. The strip it reserves is the device pixels
// it covers and `gap` logical pixels more on the side that faces the rest of the screen.
DockPlacement PlaceDockedBar(DockEdge edge, const ScreenRect& freeArea, int barHeight, int scale,
                             int gap = 0);

// The strut (_NET_WM_STRUT_PARTIAL: left, right, top, bottom, then the start and end of
// each) that reserves `reserved` on a root window `rootHeight` high, in device pixels.
std::array<long, 12> StrutFor(DockEdge edge, const ScreenRect& reserved, int rootHeight);

// The part of the screen other panels leave free, in device pixels: the work area of the
// current desktop within the screen, not counting the window's own reservation; the whole
// screen when the window manager publishes none. While the window manager has not yet
// taken in a new screen size, the panels it knew keep their thickness on the new screen.
ScreenRect FreeScreenArea(wxTopLevelWindow* window);

// The same in the logical pixels the toolkit places windows in: those that lie whole within
// it. The whole screen when the display tells of no free area (it is no X display).
wxRect FreeLogicalArea(wxTopLevelWindow* window);

// Docks the window: places it along the edge of the free area at its current height (on
// the device pixels PlaceDockedBar gives, once the display shows it),
// makes it a dock window and reserves its strip, `gap` logical pixels higher than the
// window as PlaceDockedBar has it. A shown window is hidden while its type
// changes, since window managers read the type when a window is mapped. False, and the
// window left as it was, when the display cannot dock windows.
bool DockToEdge(wxTopLevelWindow* window, DockEdge edge, int gap = 0);

// Docks a docked window again along its edge after the screen changed its size or other
// panels changed the free area: across the new width, at its height, with its strip. The
// window stays mapped. False, with nothing done, when it is not docked or already stands
// where it belongs.
bool DockAgain(wxTopLevelWindow* window);

// Removes the reservation and gives the window back the type it had before docking.
void Undock(wxTopLevelWindow* window);
