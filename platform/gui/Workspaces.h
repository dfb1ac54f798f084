#pragma once

class wxTopLevelWindow;

// Workspaces (virtual desktops): a window is on one of them, or on all.

// Asks that the window be on every workspace, as panels are, from now on: shown for the
// first time it appears on every workspace from the start, and every later showing asks
// for it again.
void ShowOnEveryWorkspace(wxTopLevelWindow* window);
