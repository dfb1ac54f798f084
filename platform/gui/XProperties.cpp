/*
 * Reads a window's property as 32-bit cardinals through Xlib and copies it into a vector; the
 * length argument asks for up to 1024 values, and any other type or format leaves the vector
 * empty.
 */
#include "platform/gui/XProperties.h"

#include <X11/Xatom.h>

std::vector<long> ReadCardinals(Display* display, Window window, const char* name) {
    std::vector<long> values;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32 && data != nullptr) {
        // Format 32 comes as longs on the client side.
        const long* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    // The reply is freed whenever one came back, whether it was used or not.
    if (data != nullptr) {
        XFree(data);
    }
    return values;
}
