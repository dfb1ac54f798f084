#include "platform/gui/TrayPresence.h"

#include <string>

#include "platform/gui/IdleOnce.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <gdk/gdkx.h>

namespace {

// The X display, or null on any other.
Display* XDisplayOrNull() {
    GdkDisplay* display = gdk_display_get_default();
    return display != nullptr && GDK_IS_X11_DISPLAY(display) ? GDK_DISPLAY_XDISPLAY(display)
                                                             : nullptr;
}

Atom TraySelection(Display* display) {
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display));
    return XInternAtom(display, name.c_str(), False);
}

}  // namespace

bool TrayRuns() {
    Display* display = XDisplayOrNull();
    return display != nullptr && XGetSelectionOwner(display, TraySelection(display)) != None;
}

// Hears from the X server (the XFixes extension) whenever the tray selection gets a new
// owner or loses its owner, its window or its connection.
class TrayWatch::Listener {
  public:
    explicit Listener(std::function<void()> whenChanged) : tell(std::move(whenChanged)) {
        display = XDisplayOrNull();
        int errorBase = 0;
        int major = 1;
        int minor = 0;
        if (display == nullptr || !XFixesQueryExtension(display, &eventBase, &errorBase) ||
            !XFixesQueryVersion(display, &major, &minor)) {
            display = nullptr;
            return;
        }
        selection = TraySelection(display);
        gdk_window_add_filter(nullptr, Filter, this);
        XFixesSelectSelectionInput(display, DefaultRootWindow(display), selection, kChanges);
        XFlush(display);
    }

    ~Listener() {
        if (display == nullptr) {
            return;
        }
        XFixesSelectSelectionInput(display, DefaultRootWindow(display), selection, 0);
        XFlush(display);
        gdk_window_remove_filter(nullptr, Filter, this);
    }

  private:
    static constexpr unsigned long kChanges = XFixesSetSelectionOwnerNotifyMask |
                                              XFixesSelectionWindowDestroyNotifyMask |
                                              XFixesSelectionClientCloseNotifyMask;

    // Sees every event of the display before the toolkit does, and lets each go on.
    static GdkFilterReturn Filter(GdkXEvent* native, GdkEvent*, gpointer data) {
        auto* self = static_cast<Listener*>(data);
        const auto* event = static_cast<const XEvent*>(native);
        if (event->type == self->eventBase + XFixesSelectionNotify &&
            reinterpret_cast<const XFixesSelectionNotifyEvent*>(event)->selection ==
                self->selection) {
            // Windows may change in answer: not in the middle of the toolkit's own handling.
            self->tell.Ask();
        }
        return GDK_FILTER_CONTINUE;
    }

    IdleOnce tell;
    Display* display = nullptr;
    Atom selection = None;
    int eventBase = 0;
};

TrayWatch::TrayWatch(std::function<void()> changed)
    : listener(std::make_unique<Listener>(std::move(changed))) {}

TrayWatch::~TrayWatch() = default;
