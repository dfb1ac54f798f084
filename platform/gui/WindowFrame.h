#pragma once

class wxTopLevelWindow;

// The frame a window manager puts around a top-level window. A window that asks for no
// decorations has none: its size on the screen is the size it asks for.

// Keeps the toolkit from taking a window manager's frame out of the size of a window that
// asks for no decorations. The toolkit learns a window's frame from what the window
// manager publishes on it (_NET_FRAME_EXTENTS) and keeps one record for all windows of a
// kind, which new windows start from. For a window it has not mapped yet, xfwm4 publishes
// the frame a decorated window would get: taken out of the floating bar's 20 pixels it left
// a line of one, and taken out of the next window's size, a main window too small for what
// it holds. Call it before the window is first shown; a decorated window is left as it is.
void SizeWithoutFrame(wxTopLevelWindow* window);
