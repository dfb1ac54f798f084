// Watches the X display for a process's top-level window, for the start-up benchmark. It
// reports on standard output, with the monotonic clock in nanoseconds:
//   "mapped <ns>"  the process's window whose title starts with TITLE is on the screen;
//   "drawn <ns>"   something was drawn in that window or one of its sub-windows (the
//                  display's damage extension; one line per drawing the server reports).
// It runs until it is ended. Under a window manager the window sits inside the manager's
// frame: the frames mapped on the root are searched for it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>

namespace {

long long Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Report(const char* what) {
    std::printf("%s %lld\n", what, Now());
    std::fflush(stdout);
}

// Windows vanish while they are looked at; that is no error here.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

long WindowPid(Display* display, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data != nullptr) {
        if (format == 32 && count == 1) {
            pid = *reinterpret_cast<long*>(data);
        }
        XFree(data);
    }
    return pid;
}

std::string WindowTitle(Display* display, Window window) {
    XTextProperty property{};
    std::string title;
    if (XGetTextProperty(display, window, &property, XInternAtom(display, "_NET_WM_NAME", False)) ==
            0 ||
        property.value == nullptr) {
        if (XGetWMName(display, window, &property) == 0 || property.value == nullptr) {
            return title;
        }
    }
    title.assign(reinterpret_cast<char*>(property.value), property.nitems);
    XFree(property.value);
    return title;
}

template <typename Visit>
void ForEachChild(Display* display, Window window, Visit visit) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
        return;
    }
    for (unsigned int i = 0; i < count; ++i) {
        visit(children[i]);
    }
    if (children != nullptr) {
        XFree(children);
    }
}

bool IsWanted(Display* display, Window window, long pid, const std::string& title) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) &&
           attributes.map_state == IsViewable && WindowPid(display, window) == pid &&
           WindowTitle(display, window).rfind(title, 0) == 0;
}

// Follows the drawing in a window and every sub-window it has or gets.
class DrawingWatch {
  public:
    explicit DrawingWatch(Display* shown) : display(shown) {}

    void Add(Window window) {
        if (!watched.insert(window).second) {
            return;
        }
        XSelectInput(display, window, SubstructureNotifyMask);
        XDamageCreate(display, window, XDamageReportNonEmpty);
        ForEachChild(display, window, [this](Window child) { Add(child); });
    }
    bool Watches(Window window) const { return watched.count(window) != 0; }

  private:
    Display* display;
    std::set<Window> watched;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Użycie: %s PID POCZĄTEK_TYTUŁU\n", argv[0]);
        return 2;
    }
    const long pid = std::atol(argv[1]);
    const std::string title = argv[2];
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (display == nullptr || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "Brak ekranu X z rozszerzeniem DAMAGE\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    // Asked before looking, so that a window mapped in between is not missed.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    DrawingWatch drawing(display);
    Window target = 0;
    // A window of the root, or one inside it a few levels down (a manager's frame).
    std::function<void(Window, int)> search = [&](Window window, int depth) {
        if (target != 0) {
            return;
        }
        if (IsWanted(display, window, pid, title)) {
            target = window;
            Report("mapped");
            drawing.Add(window);
        } else if (depth < 3) {
            ForEachChild(display, window, [&](Window child) { search(child, depth + 1); });
        }
    };
    auto consider = [&](Window window) { search(window, 0); };
    ForEachChild(display, root, consider);

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            Report("drawn");
            XDamageSubtract(display, damage.damage, None, None);
        } else if (event.type == MapNotify) {
            if (event.xmap.event == root) {
                consider(event.xmap.window);
            } else if (drawing.Watches(event.xmap.event)) {
                drawing.Add(event.xmap.window);
            }
        } else if (event.type == CreateNotify && drawing.Watches(event.xcreatewindow.parent)) {
            drawing.Add(event.xcreatewindow.window);
        }
    }
}
