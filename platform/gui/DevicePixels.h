#pragma once

class wxWindow;

// The display counts in device pixels: the screen's size as X reports it, struts, the work
// area. The toolkit places and sizes windows in logical pixels, each of which covers
// `scale` device pixels across and down on a scaled desktop (GDK_SCALE=2, or a desktop set
// to 200 %), and one on an unscaled one.

// A screen rectangle by its edges: right and bottom lie just outside it.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const ScreenRect& other) const {
        return left == other.left && top == other.top && right == other.right &&
               bottom == other.bottom;
    }
};

// How many device pixels across one logical pixel of the window covers.
int ScaleOf(const wxWindow* window);

// The largest rectangle of logical pixels that lies whole within the device rectangle.
ScreenRect LogicalWithin(const ScreenRect& device, int scale);

// The device pixels that the rectangle of logical pixels covers.
ScreenRect InDevicePixels(const ScreenRect& logical, int scale);
