#pragma once

class wxTopLevelWindow;

// A top-level window's entry in the desktop's task bars and window lists.

// Gives the window an entry, as an ordinary window has, or takes it away, as from a tool
// window that a tray icon stands for. Task bars follow at once, for a shown window too.
void ListInTaskBar(wxTopLevelWindow* window, bool listed);
