#pragma once

#include <functional>

#include <wx/gdicmn.h>

class wxTopLevelWindow;

// What becomes of a top-level window once the display shows it. A window manager decides
// a new window's place and stacking when it maps the window, whatever the program asked
// before; what must hold on the screen is asked for again from then on.

// Runs `action` every time the window has been mapped on the screen: after the window
// manager (when there is one) has taken it in, placed it and shown it. A map that comes
// late, for a window hidden since, runs nothing and leaves the window counted hidden, so
// that the next Show() shows it.
void OnEveryMap(wxTopLevelWindow* window, std::function<void()> action);

// Whether the X display shows the window: it and every window around it (the window
// manager's frame) are mapped. The toolkit counts a window shown as soon as it has asked
// for the mapping, before a window manager has taken the window in and placed it.
bool ShownInItsFrame(wxTopLevelWindow* window);

// Asks that the window stay above other windows, or no longer; for a shown window too.
void KeepAbove(wxTopLevelWindow* window, bool above);

// Keeps the toolkit's idea of where the window stands true to the screen. The toolkit
// learns a top-level window's place from the display's notices; a window manager that
// takes a new window in and then places it can leave the toolkit with the place the
// window had on the way (the screen's corner), and tell it no more: a stored place, a
// drag or a resize would then start from there.
void KeepPositionTrue(wxTopLevelWindow* window);

// Whether the display shows the window inside its frame, the frame's corner and the
// window's size as `rect` has them.
bool DisplayedAt(wxTopLevelWindow* window, const wxRect& rect);

// The window's size as the display last reported it. After a resize the toolkit answers
// with the new size at once, while the display (a window manager on its way to carry the
// resize out) may still report the old one. Without a shown window: the toolkit's size.
wxSize DisplayedSize(wxTopLevelWindow* window);
