#include "tests/gui/support/ProgramWindows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

#include <wx/utils.h>

#include "tests/gui/support/GuiTest.h"

ProgramProcess::~ProgramProcess() {
    if (Running()) {
        wxKill(pid, wxSIGKILL);
        RunEventsUntil([&] { return ended; });
    }
}

bool ProgramProcess::Start(const std::string& program) {
    const wxString path = wxString::FromUTF8(program);
    const wchar_t* const argv[] = {path.wc_str(), nullptr};
    ended = false;
    exitCode = -1;
    pid = wxExecute(argv, wxEXEC_ASYNC, this);
    return pid > 0;
}

bool ProgramProcess::WaitForEnd(int timeoutMs) {
    return RunEventsUntil([&] { return ended; }, timeoutMs);
}

void ProgramProcess::OnTerminate(int, int status) {
    ended = true;
    exitCode = status;
}

Display* XDisplay() {
    return gdk_x11_display_get_xdisplay(gdk_display_get_default());
}

namespace {

// Windows of other processes come and go while they are looked at: an error about a window
// that is gone ends nothing but that look.
class IgnoringXErrors {
  public:
    IgnoringXErrors() { gdk_x11_display_error_trap_push(gdk_display_get_default()); }
    ~IgnoringXErrors() { gdk_x11_display_error_trap_pop_ignored(gdk_display_get_default()); }
};

// The window's children, bottom to top; none when it is gone.
std::vector<Window> Children(Display* display, Window window) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> found;
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0 &&
        children != nullptr) {
        found.assign(children, children + count);
        XFree(children);
    }
    return found;
}

// The top-level windows as the server has them now, bottom to top.
std::vector<Window> TopLevelWindows() {
    Display* display = XDisplay();
    XSync(display, False);
    return Children(display, DefaultRootWindow(display));
}

}  // namespace

std::vector<long> WindowProperty32(Window window, const char* name, Atom type) {
    IgnoringXErrors ignoring;
    Display* display = XDisplay();
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
                           &actual, &format, &count, &after, &data) == Success &&
        data != nullptr) {
        if (format == 32) {
            // Format 32 comes as longs on the client side.
            const long* longs = reinterpret_cast<const long*>(data);
            values.assign(longs, longs + count);
        }
        XFree(data);
    }
    return values;
}

std::vector<std::string> WindowAtomNames(Window window, const char* name) {
    IgnoringXErrors ignoring;
    std::vector<std::string> names;
    for (long atom : WindowProperty32(window, name, XA_ATOM)) {
        char* atomName = XGetAtomName(XDisplay(), static_cast<Atom>(atom));
        names.push_back(atomName != nullptr ? atomName : "");
        if (atomName != nullptr) {
            XFree(atomName);
        }
    }
    return names;
}

long WindowPid(Window window) {
    const std::vector<long> pid = WindowProperty32(window, "_NET_WM_PID", XA_CARDINAL);
    return pid.size() == 1 ? pid[0] : -1;
}

namespace {

// The title as the window manager shows it: the UTF-8 name, else the old Latin-1 one.
std::string WindowTitle(Window window) {
    Display* display = XDisplay();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024,
                           False, XInternAtom(display, "UTF8_STRING", False), &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        if (format == 8) {
            title.assign(reinterpret_cast<char*>(data), count);
        }
        XFree(data);
        if (!title.empty()) {
            return title;
        }
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

}  // namespace

std::vector<ShownWindow> ShownWindows(long pid) {
    IgnoringXErrors ignoring;
    std::vector<ShownWindow> shown;
    Display* display = XDisplay();
    for (Window child : TopLevelWindows()) {
        XWindowAttributes attributes;
        if (WindowPid(child) != pid || !XGetWindowAttributes(display, child, &attributes) ||
            attributes.map_state != IsViewable) {
            continue;
        }
        ShownWindow window;
        window.id = child;
        window.rect = wxRect(attributes.x, attributes.y, attributes.width, attributes.height);
        window.title = WindowTitle(child);
        shown.push_back(window);
    }
    return shown;
}

int StackingPosition(Window window) {
    IgnoringXErrors ignoring;
    Display* display = XDisplay();
    const std::vector<Window> stack = TopLevelWindows();
    // Up to the root's child that holds it.
    for (Window current = window; current != 0;) {
        for (size_t i = 0; i < stack.size(); ++i) {
            if (stack[i] == current) {
                return static_cast<int>(i);
            }
        }
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, current, &root, &parent, &children, &count) == 0) {
            break;
        }
        if (children != nullptr) {
            XFree(children);
        }
        current = parent == root ? 0 : parent;
    }
    return -1;
}

Window FindWindow(long pid, const std::string& title) {
    for (const ShownWindow& window : ShownWindows(pid)) {
        if (window.title == title) {
            return window.id;
        }
    }
    return 0;
}

namespace {

// Collects the shown windows of the process under `window`, which belongs to another.
void CollectEmbedded(Display* display, Window window, long pid, std::vector<ShownWindow>& found) {
    for (Window child : Children(display, window)) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, child, &attributes) ||
            attributes.map_state != IsViewable) {
            continue;
        }
        if (WindowPid(child) == pid) {
            int x = 0, y = 0;
            Window below = 0;
            XTranslateCoordinates(display, child, DefaultRootWindow(display), 0, 0, &x, &y, &below);
            ShownWindow shown;
            shown.id = child;
            shown.rect = wxRect(x, y, attributes.width, attributes.height);
            found.push_back(shown);
        }
        CollectEmbedded(display, child, pid, found);
    }
}

}  // namespace

std::vector<ShownWindow> EmbeddedWindows(long pid) {
    IgnoringXErrors ignoring;
    std::vector<ShownWindow> found;
    for (Window child : TopLevelWindows()) {
        if (WindowPid(child) != pid) {
            CollectEmbedded(XDisplay(), child, pid, found);
        }
    }
    return found;
}

wxRect WindowRect(Window window) {
    IgnoringXErrors ignoring;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(XDisplay(), window, &attributes)) {
        return wxRect();
    }
    return wxRect(attributes.x, attributes.y, attributes.width, attributes.height);
}

void AskToClose(Window window) {
    Display* display = XDisplay();
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

void SetRootCardinals(const char* name, const std::vector<long>& values) {
    Display* display = XDisplay();
    XChangeProperty(display, DefaultRootWindow(display), XInternAtom(display, name, False),
                    XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
    XSync(display, False);
}

void RemoveRootProperty(const char* name) {
    Display* display = XDisplay();
    XDeleteProperty(display, DefaultRootWindow(display), XInternAtom(display, name, False));
    XSync(display, False);
}
