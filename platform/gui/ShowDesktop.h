#pragma once

// The desktop shown: at the user's request (a task bar's button, a shortcut) the window
// manager puts every window out of the way, minimising some, and brings each back when the
// user ends it.

// Whether the window manager is showing the desktop now; never on a display that does not
// say (Wayland).
bool ShowingDesktop();
