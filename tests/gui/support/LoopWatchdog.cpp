#include "tests/gui/support/LoopWatchdog.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {

// No window is placed this often in a second by anything but a loop: a window manager
// answers a drag or a growing notice with a few dozen placements a second.
constexpr int kLoopPlacements = 300;
constexpr gint64 kPeriodUs = G_USEC_PER_SEC;

struct Placements {
    gint64 since = 0;
    int count = 0;
    std::set<std::pair<int, int>> places;
    // Named once: the placements sent before the loop ended still arrive afterwards.
    bool reported = false;
};

std::map<Window, Placements> watched;

// The client's own name for the window (its class, else its title), to name it by.
std::string NameOf(Display* display, Window window) {
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) != 0) {
        std::string name = hint.res_class != nullptr ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
        if (!name.empty()) {
            return name;
        }
    }
    char* title = nullptr;
    std::string name = "a window without a name";
    if (XFetchName(display, window, &title) != 0 && title != nullptr) {
        name = title;
        XFree(title);
    }
    return name;
}

// The toolkit's kind of our window (GtkTrayIcon, GtkWindow...), when the toolkit has one.
std::string KindOf(Window window) {
    GdkWindow* known = gdk_x11_window_lookup_for_display(gdk_display_get_default(), window);
    gpointer widget = nullptr;
    if (known != nullptr) {
        gdk_window_get_user_data(known, &widget);
    }
    return widget != nullptr ? G_OBJECT_TYPE_NAME(widget) : "a window without a widget";
}

// Names the loop in the running test and ends it: the client that holds the window loses
// its connection, which ends the placements.
void ReportLoop(Display* display, Window window, const Placements& seen) {
    GdkDisplay* gdkDisplay = gdk_display_get_default();
    gdk_x11_display_error_trap_push(gdkDisplay);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0 &&
        children != nullptr) {
        XFree(children);
    }
    std::ostringstream message;
    message << "placement loop: window 0x" << std::hex << window << std::dec << " ("
            << KindOf(window) << ") was placed " << seen.count << " times within a second, at";
    for (const auto& [x, y] : seen.places) {
        message << " (" << x << "," << y << ")";
    }
    if (parent != 0 && parent != root) {
        message << " in turn, by the window holding it, 0x" << std::hex << parent << std::dec
                << " (" << NameOf(display, parent) << "), whose client is disconnected to end it";
        XKillClient(display, parent);
    } else {
        message << " in turn, as a top-level window";
    }
    XFlush(display);
    gdk_x11_display_error_trap_pop_ignored(gdkDisplay);
    ADD_FAILURE() << message.str();
}

// Sees every event of the display before the toolkit does, even while a flood of them
// keeps the toolkit from returning to its timers.
GdkFilterReturn Watch(GdkXEvent* native, GdkEvent*, gpointer) {
    const auto* event = static_cast<const XEvent*>(native);
    if (event->type != ConfigureNotify || event->xconfigure.event != event->xconfigure.window) {
        return GDK_FILTER_CONTINUE;
    }
    const gint64 now = g_get_monotonic_time();
    Placements& seen = watched[event->xconfigure.window];
    if (seen.reported) {
        return GDK_FILTER_CONTINUE;
    }
    if (now - seen.since > kPeriodUs) {
        seen = Placements{now, 0, {}, false};
    }
    ++seen.count;
    // A few places are enough to tell what flips.
    if (seen.places.size() < 4) {
        seen.places.emplace(event->xconfigure.x, event->xconfigure.y);
    }
    if (seen.count == kLoopPlacements) {
        seen.reported = true;
        ReportLoop(event->xconfigure.display, event->xconfigure.window, seen);
    }
    return GDK_FILTER_CONTINUE;
}

}  // namespace

void StartLoopWatchdog() {
    gdk_window_add_filter(nullptr, Watch, nullptr);
}
