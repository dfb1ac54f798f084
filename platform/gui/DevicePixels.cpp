/*
 * Converts screen rectangles between device and logical pixels, taking the scale from the window's
 * GTK widget (1 when it has none); the inward conversion rounds near edges up and far edges down.
 */
#include "platform/gui/DevicePixels.h"

#include <wx/window.h>

#include <gtk/gtk.h>

namespace {

// Divisions that round down and up whatever the sign of the edge.
int DividedDown(int value, int scale) {
    // Plain division truncates toward zero; here -3 by 2 gives -((3 + 1) / 2) = -2, the floor.
    return value >= 0 ? value / scale : -((-value + scale - 1) / scale);
}

int DividedUp(int value, int scale) {
    return -DividedDown(-value, scale);
}

}  // namespace

int ScaleOf(const wxWindow* window) {
    GtkWidget* widget = window != nullptr ? window->GetHandle() : nullptr;
    return widget != nullptr ? gtk_widget_get_scale_factor(widget) : 1;
}

ScreenRect LogicalWithin(const ScreenRect& device, int scale) {
    return ScreenRect{DividedUp(device.left, scale), DividedUp(device.top, scale),
                      DividedDown(device.right, scale), DividedDown(device.bottom, scale)};
}

ScreenRect InDevicePixels(const ScreenRect& logical, int scale) {
    return ScreenRect{logical.left * scale, logical.top * scale, logical.right * scale,
                      logical.bottom * scale};
}
