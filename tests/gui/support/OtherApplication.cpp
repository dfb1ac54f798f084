/*
 * Shows an X window over a connection of its own and waits until the window manager has managed
 * it. WM_STATE is read through the test's display, not this one. Closing the connection in the
 * destructor takes the window with it, and HasFocus compares the test display's focus with it.
 */
#include "tests/gui/support/OtherApplication.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstring>

#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/ProgramWindows.h"

OtherApplication::OtherApplication(const char* title) {
    display = XOpenDisplay(nullptr);
    // Without a display no window is made, Shown() stays false and the destructor has nothing to
    // close.
    if (display == nullptr) {
        return;
    }
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 100, 100, 300, 200, 0, 0,
                                 WhitePixel(display, DefaultScreen(display)));
    XStoreName(display, window, title);
    XWMHints hints{};
    hints.flags = InputHint;
    // The input hint set to True lets the window manager give it the keyboard focus.
    hints.input = True;
    XSetWMHints(display, window, &hints);
    XClassHint names{const_cast<char*>("inna"), const_cast<char*>("Inna")};
    XSetClassHint(display, window, &names);
    XMapWindow(display, window);
    XFlush(display);
    const Atom wmState = XInternAtom(XDisplay(), "WM_STATE", False);
    shown = RunEventsUntil([&] { return !WindowProperty32(window, "WM_STATE", wmState).empty(); });
}

OtherApplication::~OtherApplication() {
    if (display != nullptr) {
        // Its window goes with its connection.
        XCloseDisplay(display);
    }
}

bool OtherApplication::HasFocus() const {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(XDisplay(), &focus, &revert);
    return focus == window;
}
