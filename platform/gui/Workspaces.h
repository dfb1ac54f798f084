#pragma once

class wxTopLevelWindow;

// Workspaces (virtual desktops): a window is on one of them, or on all.

// Asks that the window be on every workspace, as panels are, from now on: shown for the
// first time it appears on every workspace from the start, and every later showing asks
// for it again.
void ShowOnEveryWorkspace(wxTopLevelWindow* window);

// Brings a shown window to the user, as a task bar's button brings a window up: onto the
// workspace the user is on, and active. Window managers show a window again on the
// workspace it was hidden on, and some take the user to a window's workspace to activate
// it; the window comes to the user instead.
void BringToUser(wxTopLevelWindow* window);

// Whether the window is on the workspace the user is on, or on every workspace; true where
// the display has no workspaces to tell of.
bool OnCurrentWorkspace(wxTopLevelWindow* window);
