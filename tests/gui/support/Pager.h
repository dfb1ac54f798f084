#pragma once

#include <X11/Xlib.h>

// What a task bar or a pager asks of the window manager on the user's behalf (messages to
// the root window, as the desktop's own panels send them). Each waits until the window
// manager has done it, and tells whether it has.

// Brings the window up as a click on its task-bar button does: shown again when it was
// minimised, and active.
bool ActivateFromTaskBar(Window window);

// Asks the window manager to minimise the window, as its window menu, a keyboard shortcut or
// `xdotool windowminimize` do (WM_CHANGE_STATE). Window managers may refuse.
void MinimiseThroughWindowManager(Window window);

// Makes the desktop have at least `count` workspaces.
bool UseWorkspaces(int count);

// Switches to the workspace with this index (0 the first), as `wmctrl -s` does.
bool SwitchToWorkspace(int index);
// Puts the window on every workspace, as a pager's "always on visible workspace" does.
bool PutOnEveryWorkspace(Window window);

// The workspace the user is on; -1 when the window manager does not say.
long CurrentWorkspace();

// Shows the desktop (every window out of the way) or ends that, as a task bar's "show
// desktop" button or `wmctrl -k on|off` ask the window manager; true once the window manager
// says it has.
bool ShowDesktop(bool on);
