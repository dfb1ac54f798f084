#pragma once

class wxTopLevelWindow;

// A top-level window's entry in the desktop's task bars and window lists, and its way back
// from them when the window manager minimised it.

// Gives the window an entry, as an ordinary window has, or takes it away, as from a tool
// window that a tray icon stands for. Task bars follow at once, for a shown window too.
void ListInTaskBar(wxTopLevelWindow* window, bool listed);

// Takes the window out of the minimised state the window manager put it in: a shown
// window comes back on the screen, in front, and a hidden one shows as an ordinary window
// the next time it is shown. The toolkit keeps the state of a window hidden while it was
// minimised, and would show it minimised again.
void Unminimise(wxTopLevelWindow* window);
