/*
 * Starts wmsystemtray as a child process and tracks its end through a file-wide flag that
 * TrayProcess sets. The constructor waits until wxWidgets sees a tray, then notes the owner of the
 * tray selection: Dock sends its request there, and the destructor waits for that window to
 * vanish. ProcessCaughtUp round-trips a property change on a scratch window, so the test knows its
 * process has read every earlier event. ShownTrayIcon finds the toolkit's tray plug among the
 * top-level windows, holds a reference to it, and counts "notify::surface" signals on its child
 * image.
 */
#include "tests/gui/support/SystemTray.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <string>

#include <wx/process.h>
#include <wx/taskbar.h>
#include <wx/utils.h>

#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/ProgramWindows.h"

namespace {

// Tells when the tray program has ended.
class TrayProcess : public wxProcess {
  public:
    explicit TrayProcess(bool& endedFlag) : ended(endedFlag) {}
    void OnTerminate(int, int) override { ended = true; }

  private:
    bool& ended;
};

// A single flag for the whole file, reset by each constructor, so only one tray is tracked at a
// time.
bool trayEnded = false;

Window SelectionOwner() {
    Display* display = XDisplay();
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display));
    return XGetSelectionOwner(display, XInternAtom(display, name.c_str(), False));
}

bool WindowExists(Window window) {
    GdkDisplay* display = gdk_display_get_default();
    // The trap swallows the error a vanished window raises, so the call returns false instead of
    // reaching the default error handler.
    gdk_x11_display_error_trap_push(display);
    XWindowAttributes attributes;
    const bool exists = XGetWindowAttributes(XDisplay(), window, &attributes) != 0;
    gdk_x11_display_error_trap_pop_ignored(display);
    return exists;
}

// A property change on a window of its own, seen as the toolkit reads its events: every
// event the server sent before it has been handled by then.
struct Mark {
    Window window = 0;
    bool seen = false;
};

GdkFilterReturn SeeMark(GdkXEvent* native, GdkEvent*, gpointer data) {
    auto* mark = static_cast<Mark*>(data);
    const auto* event = static_cast<const XEvent*>(native);
    if (event->type == PropertyNotify && event->xproperty.window == mark->window) {
        mark->seen = true;
    }
    // Passes every event on, so GDK still handles it as usual.
    return GDK_FILTER_CONTINUE;
}

// Waits until the test's process has handled everything the server sent it so far.
bool ProcessCaughtUp() {
    Display* display = XDisplay();
    Mark mark;
    // A 1x1 unmapped window of the test's own, so the only change seen on it is the test's.
    mark.window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, mark.window, PropertyChangeMask);
    gdk_window_add_filter(nullptr, SeeMark, &mark);
    // An empty write still produces PropertyNotify. The server delivers events in order, so seeing
    // this one means everything sent before it has been read.
    XChangeProperty(display, mark.window, XA_WM_NAME, XA_STRING, 8, PropModeReplace, nullptr, 0);
    XFlush(display);
    const bool seen = RunEventsUntil([&] { return mark.seen; });
    // The filter is removed and the window destroyed whether or not the mark was seen in time.
    gdk_window_remove_filter(nullptr, SeeMark, &mark);
    XDestroyWindow(display, mark.window);
    XFlush(display);
    return seen;
}

}  // namespace

SystemTray::SystemTray() {
    trayEnded = false;
    process = new TrayProcess(trayEnded);
    // Outside Window Maker the icons show in the tray's own window.
    pid = wxExecute("wmsystemtray --non-wmaker", wxEXEC_ASYNC, process);
    // Counts as started only when the process runs and a tray shows up within 5 s.
    started = pid > 0 && RunEventsUntil([] { return wxTaskBarIcon::IsAvailable(); }, 5000);
    if (started) {
        // Kept for Dock and for the destructor's wait.
        selectionOwner = SelectionOwner();
    }
}

SystemTray::~SystemTray() {
    if (pid > 0) {
        wxProcess::Kill(pid, wxSIGTERM);
        // The selection goes first; the icons go back to their programs after it, and the
        // tray's windows go last, with its connection.
        RunEventsUntil(
            [this] {
                // The wait lasts at most 5 s. ProcessCaughtUp afterwards makes sure the test's
                // process has handled the tray's going.
                return trayEnded && !wxTaskBarIcon::IsAvailable() && !WindowExists(selectionOwner);
            },
            5000);
        ProcessCaughtUp();
    }
    if (trayEnded) {
        // A process still running keeps its object, which its OnTerminate may still reach.
        delete process;
    }
}

bool SystemTray::Running() const {
    return pid > 0 && !trayEnded;
}

void SystemTray::Dock(unsigned long window) const {
    Display* display = XDisplay();
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = selectionOwner;
    request.xclient.message_type = XInternAtom(display, "_NET_SYSTEM_TRAY_OPCODE", False);
    request.xclient.format = 32;
    // The request layout is a timestamp, then opcode 0 (request dock), then the window to embed.
    request.xclient.data.l[0] = CurrentTime;
    // SYSTEM_TRAY_REQUEST_DOCK
    request.xclient.data.l[1] = 0;
    request.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display, selectionOwner, False, NoEventMask, &request);
    XFlush(display);
}

ShownTrayIcon::ShownTrayIcon() {
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        // When more than one plug exists, the last one in the list is kept.
        if (G_OBJECT_TYPE_NAME(item->data) == std::string("GtkTrayIcon")) {
            window = GTK_WIDGET(item->data);
        }
    }
    g_list_free(windows);
    if (window != nullptr) {
        // The reference keeps the widget alive while this object holds it; the destructor drops
        // it.
        g_object_ref(window);
        image = gtk_bin_get_child(GTK_BIN(window));
        handler = g_signal_connect(image, "notify::surface", G_CALLBACK(Notified), this);
    }
}

ShownTrayIcon::~ShownTrayIcon() {
    if (window != nullptr) {
        // Checked first, since the image may already be gone together with its handlers.
        if (g_signal_handler_is_connected(image, handler)) {
            g_signal_handler_disconnect(image, handler);
        }
        g_object_unref(window);
    }
}

void ShownTrayIcon::Notified(GObject*, GParamSpec*, gpointer self) {
    auto* icon = static_cast<ShownTrayIcon*>(self);
    ++icon->picturesSet;
    if (icon->onPicture) {
        icon->onPicture();
    }
}

bool ShownTrayIcon::WaitUntilInTray() {
    return window != nullptr && RunEventsUntil([this] {
               // A width of 1 or less counts as not yet given room by the tray.
               return gtk_widget_get_mapped(window) && gtk_widget_get_allocated_width(window) > 1;
           });
}

wxPoint ShownTrayIcon::Centre() const {
    int x = 0, y = 0;
    // Screen origin plus half the allocation: an origin of (100, 0) with a 24x24 size gives (112,
    // 12).
    gdk_window_get_origin(gtk_widget_get_window(window), &x, &y);
    return wxPoint(x + gtk_widget_get_allocated_width(window) / 2,
                   y + gtk_widget_get_allocated_height(window) / 2);
}

std::string ShownTrayIcon::Tooltip() const {
    gchar* text = gtk_widget_get_tooltip_text(window);
    std::string tooltip = text != nullptr ? text : "";
    g_free(text);
    return tooltip;
}
