/*
 * Asks the window manager for things on a pager's behalf: SendToRootWindow sends a client message
 * to the root window, and each request then polls root or window properties with RunEventsUntil
 * until they show the change. RootCardinal gives -1 for a missing property, so waits on absent
 * properties end false. MinimiseThroughWindowManager alone sends without waiting.
 */
#include "tests/gui/support/Pager.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <vector>

#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/ProgramWindows.h"

namespace {

// A request from a pager: the source indication that window managers honour without
// applying their focus-stealing rules to it.
constexpr long kFromPager = 2;

void SendToRootWindow(Window window, const char* message, const std::vector<long>& data) {
    Display* display = XDisplay();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, message, False);
    event.xclient.format = 32;
    // A 32-bit client message holds five longs: extra values are dropped and unset ones stay zero.
    for (size_t i = 0; i < data.size() && i < 5; ++i) {
        event.xclient.data.l[i] = data[i];
    }
    // The event names the target in its window field but goes to the root with the redirect mask,
    // where the window manager listens for such requests.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

long RootCardinal(const char* name) {
    const std::vector<long> values =
        WindowProperty32(DefaultRootWindow(XDisplay()), name, XA_CARDINAL);
    return values.empty() ? -1 : values[0];
}

}  // namespace

bool ActivateFromTaskBar(Window window) {
    SendToRootWindow(window, "_NET_ACTIVE_WINDOW", {kFromPager, CurrentTime, 0});
    return RunEventsUntil([&] {
        const std::vector<long> active =
            WindowProperty32(DefaultRootWindow(XDisplay()), "_NET_ACTIVE_WINDOW", XA_WINDOW);
        return !active.empty() && static_cast<Window>(active[0]) == window;
    });
}

void MinimiseThroughWindowManager(Window window) {
    SendToRootWindow(window, "WM_CHANGE_STATE", {IconicState});
}

bool UseWorkspaces(int count) {
    // Asks only when there are too few workspaces, so it never takes any away.
    if (RootCardinal("_NET_NUMBER_OF_DESKTOPS") < count) {
        SendToRootWindow(DefaultRootWindow(XDisplay()), "_NET_NUMBER_OF_DESKTOPS", {count});
    }
    return RunEventsUntil([&] { return RootCardinal("_NET_NUMBER_OF_DESKTOPS") >= count; });
}

bool SwitchToWorkspace(int index) {
    SendToRootWindow(DefaultRootWindow(XDisplay()), "_NET_CURRENT_DESKTOP", {index, CurrentTime});
    return RunEventsUntil([&] { return RootCardinal("_NET_CURRENT_DESKTOP") == index; });
}

long CurrentWorkspace() {
    return RootCardinal("_NET_CURRENT_DESKTOP");
}

bool ShowDesktop(bool on) {
    const long wanted = on ? 1 : 0;
    SendToRootWindow(DefaultRootWindow(XDisplay()), "_NET_SHOWING_DESKTOP", {wanted});
    return RunEventsUntil([&] { return RootCardinal("_NET_SHOWING_DESKTOP") == wanted; });
}

bool PutOnEveryWorkspace(Window window) {
    // All ones in _NET_WM_DESKTOP means every workspace.
    constexpr long kEveryWorkspace = 0xFFFFFFFF;
    SendToRootWindow(window, "_NET_WM_DESKTOP", {kEveryWorkspace, kFromPager});
    return RunEventsUntil([&] {
        const std::vector<long> on = WindowProperty32(window, "_NET_WM_DESKTOP", XA_CARDINAL);
        // Comparing only the low 32 bits matches the value whether it comes back as 0xFFFFFFFF or
        // sign-extended to -1.
        return on.size() == 1 && (on[0] & kEveryWorkspace) == kEveryWorkspace;
    });
}
