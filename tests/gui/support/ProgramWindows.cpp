#include "tests/gui/support/ProgramWindows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <set>

#include <wx/utils.h>

#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/HelperProgram.h"

ProgramProcess::~ProgramProcess() {
    if (Running()) {
        wxKill(pid, wxSIGKILL);
        RunEventsUntil([&] { return ended; });
    }
}

bool ProgramProcess::Start(const std::string& program) {
    const wxString path = wxString::FromUTF8(program);
    const wxString log = wxString::FromUTF8(errorLog);
    // With a log, a shell that hands over to the program once its standard error goes there;
    // the paths stay arguments, never shell text.
    const wchar_t* const direct[] = {path.wc_str(), nullptr};
    const wchar_t* const logged[] = {L"/bin/sh",    L"-c",        L"exec \"$0\" 2>\"$1\"",
                                     path.wc_str(), log.wc_str(), nullptr};
    wxExecuteEnv env = EnvironmentWith(environment);
    ended = false;
    exitCode = -1;
    pid = wxExecute(errorLog.empty() ? direct : logged, wxEXEC_ASYNC, this, &env);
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

// Adds the managed windows under `window` (a window manager's frame), outermost first.
void CollectClients(Display* display, Window window, const std::set<long>& clients,
                    std::vector<Window>& found) {
    for (Window child : Children(display, window)) {
        if (clients.count(static_cast<long>(child)) != 0) {
            found.push_back(child);
        } else {
            CollectClients(display, child, clients, found);
        }
    }
}

// The top-level windows as the server has them now, bottom to top: the windows of the
// programs themselves, also where a window manager has put them in frames of its own.
std::vector<Window> TopLevelWindows() {
    Display* display = XDisplay();
    XSync(display, False);
    const Window root = DefaultRootWindow(display);
    const std::vector<long> managed = WindowProperty32(root, "_NET_CLIENT_LIST", XA_WINDOW);
    const std::set<long> clients(managed.begin(), managed.end());
    std::vector<Window> windows;
    for (Window child : Children(display, root)) {
        if (clients.empty() || clients.count(static_cast<long>(child)) != 0 ||
            WindowPid(child) >= 0) {
            windows.push_back(child);
        } else {
            CollectClients(display, child, clients, windows);
        }
    }
    return windows;
}

// Where a window's top-left corner lies on the screen, whatever frames hold it.
wxPoint ScreenOrigin(Display* display, Window window) {
    int x = 0, y = 0;
    Window below = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &below);
    return wxPoint(x, y);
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

std::string WindowText(Window window, const char* name) {
    IgnoringXErrors ignoring;
    Display* display = XDisplay();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False,
                           XInternAtom(display, "UTF8_STRING", False), &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        if (format == 8) {
            text.assign(reinterpret_cast<char*>(data), count);
        }
        XFree(data);
    }
    return text;
}

namespace {

// The title as the window manager shows it: the UTF-8 name, else the old Latin-1 one.
std::string WindowTitle(Window window) {
    std::string title = WindowText(window, "_NET_WM_NAME");
    if (!title.empty()) {
        return title;
    }
    Display* display = XDisplay();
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
        window.rect =
            wxRect(ScreenOrigin(display, child), wxSize(attributes.width, attributes.height));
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
            ShownWindow shown;
            shown.id = child;
            shown.rect =
                wxRect(ScreenOrigin(display, child), wxSize(attributes.width, attributes.height));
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
    return wxRect(ScreenOrigin(XDisplay(), window), wxSize(attributes.width, attributes.height));
}

namespace {

// Where a colour channel lies in a pixel of the visual: its mask shifted down to its lowest
// bit, and how far.
struct Channel {
    explicit Channel(unsigned long pixelMask) : mask(pixelMask) {
        unsigned long lowered = pixelMask;
        while (lowered != 0 && (lowered & 1) == 0) {
            lowered >>= 1;
            ++shift;
        }
        top = lowered;
    }
    unsigned char Of(unsigned long pixel) const {
        return top == 0 ? 0 : static_cast<unsigned char>(((pixel & mask) >> shift) * 255 / top);
    }
    unsigned long mask;
    int shift = 0;
    unsigned long top = 0;
};

}  // namespace

wxImage CaptureXWindow(Window window) {
    // Read with Xlib, not through the toolkit: it keeps what it learnt of another process's
    // window (its size when first looked at) and would capture a grown window as it was.
    IgnoringXErrors ignoring;
    Display* display = XDisplay();
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
        return wxImage();
    }
    XImage* shot =
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (shot == nullptr) {
        return wxImage();
    }
    const Channel red(attributes.visual->red_mask);
    const Channel green(attributes.visual->green_mask);
    const Channel blue(attributes.visual->blue_mask);
    wxImage image(attributes.width, attributes.height);
    unsigned char* out = image.GetData();
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x, out += 3) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            out[0] = red.Of(pixel);
            out[1] = green.Of(pixel);
            out[2] = blue.Of(pixel);
        }
    }
    XDestroyImage(shot);
    return image;
}

std::string SaveWindowScreenshot(Window window, const std::string& name) {
    const std::string path = ScreenshotPath(name);
    return WriteImageFile(CaptureXWindow(window), path, wxBITMAP_TYPE_PNG) ? path : "";
}

bool AskToClose(Window window) {
    Display* display = XDisplay();
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // The window may be gone already (a program ending): that error is the answer, not a
    // fault of the test's, which the toolkit would end the test for.
    GdkDisplay* gdkDisplay = gdk_display_get_default();
    gdk_x11_display_error_trap_push(gdkDisplay);
    XSendEvent(display, window, False, NoEventMask, &event);
    return gdk_x11_display_error_trap_pop(gdkDisplay) == 0;
}

wxRect PublishedWorkArea() {
    Display* display = XDisplay();
    const Window root = DefaultRootWindow(display);
    const std::vector<long> areas = WindowProperty32(root, "_NET_WORKAREA", XA_CARDINAL);
    const std::vector<long> desktop = WindowProperty32(root, "_NET_CURRENT_DESKTOP", XA_CARDINAL);
    const size_t at = desktop.empty() ? 0 : static_cast<size_t>(desktop[0]) * 4;
    if (at + 4 > areas.size()) {
        return wxRect();
    }
    return wxRect(areas[at], areas[at + 1], areas[at + 2], areas[at + 3]);
}

wxRect WorkArea() {
    const wxRect published = PublishedWorkArea();
    if (!published.IsEmpty()) {
        return published;
    }
    Display* display = XDisplay();
    const int screen = DefaultScreen(display);
    return wxRect(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen));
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
