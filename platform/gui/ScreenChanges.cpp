#include "platform/gui/ScreenChanges.h"

#include "platform/gui/IdleOnce.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

// Hears the root window's changes of size (ConfigureNotify, which the X server sends when
// RandR resizes the screen) and of the work area property (PropertyNotify).
class ScreenWatch::Listener {
  public:
    explicit Listener(std::function<void()> whenChanged) : tell(std::move(whenChanged)) {
        GdkDisplay* gdkDisplay = gdk_display_get_default();
        if (gdkDisplay == nullptr || !GDK_IS_X11_DISPLAY(gdkDisplay)) {
            return;
        }
        display = GDK_DISPLAY_XDISPLAY(gdkDisplay);
        root = DefaultRootWindow(display);
        workArea = XInternAtom(display, "_NET_WORKAREA", False);
        // Added to what the toolkit already asks of the root window, never in its place.
        XWindowAttributes attributes;
        const long asked = XGetWindowAttributes(display, root, &attributes) != 0
                               ? attributes.your_event_mask
                               : NoEventMask;
        XSelectInput(display, root, asked | StructureNotifyMask | PropertyChangeMask);
        XFlush(display);
        gdk_window_add_filter(nullptr, Filter, this);
    }

    ~Listener() {
        if (display == nullptr) {
            return;
        }
        gdk_window_remove_filter(nullptr, Filter, this);
    }

  private:
    // Sees every event of the display before the toolkit does, and lets each go on.
    static GdkFilterReturn Filter(GdkXEvent* native, GdkEvent*, gpointer data) {
        auto* self = static_cast<Listener*>(data);
        const auto* event = static_cast<const XEvent*>(native);
        const bool resized =
            event->type == ConfigureNotify && event->xconfigure.window == self->root;
        const bool newWorkArea = event->type == PropertyNotify &&
                                 event->xproperty.window == self->root &&
                                 event->xproperty.atom == self->workArea;
        if (resized || newWorkArea) {
            // Once the toolkit has handled the events before it, the screen's new size
            // among them.
            self->tell.Ask();
        }
        return GDK_FILTER_CONTINUE;
    }

    IdleOnce tell;
    Display* display = nullptr;
    Window root = None;
    Atom workArea = None;
};

ScreenWatch::ScreenWatch(std::function<void()> changed)
    : listener(std::make_unique<Listener>(std::move(changed))) {}

ScreenWatch::~ScreenWatch() = default;
