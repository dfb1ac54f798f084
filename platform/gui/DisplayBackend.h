#pragma once

// Which kind of display the windows are on. In a Wayland session (GNOME's default) the
// toolkit would choose the native Wayland backend, where a program cannot place, move or
// dock its windows and has no tray; the X11 backend through XWayland can do all of these.

// Asks the toolkit to use an X display when there is one, and Wayland only otherwise.
// Must run before the toolkit starts. A user who chose a backend (GDK_BACKEND) keeps it.
void PreferX11Backend();

// Whether the display lets a program place and move its own windows: an X display does, a
// Wayland compositor does not (there a window's position is not even known).
bool DisplayPlacesWindows();

// Whether the display can hold a tray icon at all: X displays have trays of the XEmbed
// kind, Wayland compositors none.
bool DisplayHoldsTrayIcons();
