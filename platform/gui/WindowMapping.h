#pragma once

#include <functional>

class wxTopLevelWindow;

// What becomes of a top-level window once the display shows it. A window manager decides
// a new window's place and stacking when it maps the window, whatever the program asked
// before; what must hold on the screen is asked for again from then on.

// Runs `action` every time the window has been mapped on the screen: after the window
// manager (when there is one) has taken it in, placed it and shown it.
void OnEveryMap(wxTopLevelWindow* window, std::function<void()> action);

// Asks that the window stay above other windows, or no longer; for a shown window too.
void KeepAbove(wxTopLevelWindow* window, bool above);
