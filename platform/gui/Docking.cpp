#include "platform/gui/Docking.h"

#include "platform/gui/WindowMapping.h"
#include "platform/gui/WindowPlacement.h"
#include "platform/gui/XProperties.h"

#include <algorithm>
#include <vector>

#include <wx/settings.h>
#include <wx/toplevel.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace {

// What the layer remembers of a window's docking, kept on the window itself.
struct DockState {
    bool docked = false;
    GdkWindowTypeHint typeBefore = GDK_WINDOW_TYPE_HINT_NORMAL;
    DockEdge edge = DockEdge::Top;
    int gap = 0;  // logical pixels
    // How far the free area read when the window last docked stood from each edge of the
    // screen, in device pixels: the panels of other programs keep their thickness when the
    // screen changes its size.
    ScreenRect insets;
    ScreenRect bar;       // logical pixels
    ScreenRect device;    // what the bar covers, in device pixels
    ScreenRect reserved;  // device pixels
    int strutDepth = 0;   // how far the strut reaches in from its edge, in device pixels
    bool placedAtEveryMap = false;
    int movesBackLeft = 0;  // how often the bar may still be moved back since it was mapped
};

// A window manager gets a few requests to move a docked bar back to its place after each
// map, not an endless tug of war with one that keeps it elsewhere.
constexpr int kMovesBackPerMap = 3;

constexpr char kStateKey[] = "brolavek-dock-state";

GtkWindow* NativeWindow(wxTopLevelWindow* window) {
    GtkWidget* widget = window->GetHandle();
    if (widget == nullptr || !GTK_IS_WINDOW(widget) ||
        !GDK_IS_X11_DISPLAY(gtk_widget_get_display(widget))) {
        return nullptr;
    }
    if (!gtk_widget_get_realized(widget)) {
        gtk_widget_realize(widget);
    }
    return GTK_WINDOW(widget);
}

DockState& StateOf(GtkWindow* window) {
    auto* state = static_cast<DockState*>(g_object_get_data(G_OBJECT(window), kStateKey));
    if (state == nullptr) {
        state = new DockState;
        g_object_set_data_full(G_OBJECT(window), kStateKey, state,
                               [](gpointer data) { delete static_cast<DockState*>(data); });
    }
    return *state;
}

Display* XDisplayOf(GtkWindow* window) {
    return GDK_DISPLAY_XDISPLAY(gtk_widget_get_display(GTK_WIDGET(window)));
}

Window XWindowOf(GtkWindow* window) {
    return GDK_WINDOW_XID(gtk_widget_get_window(GTK_WIDGET(window)));
}

void SetStruts(GtkWindow* window, const std::array<long, 12>& partial) {
    Display* display = XDisplayOf(window);
    const Window xid = XWindowOf(window);
    // Older window managers read only the first four values, without the extents.
    XChangeProperty(display, xid, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(partial.data()), 4);
    XChangeProperty(display, xid, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(partial.data()),
                    12);
    XFlush(display);
}

void RemoveStruts(GtkWindow* window) {
    Display* display = XDisplayOf(window);
    const Window xid = XWindowOf(window);
    XDeleteProperty(display, xid, XInternAtom(display, "_NET_WM_STRUT", False));
    XDeleteProperty(display, xid, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False));
    XFlush(display);
}

ScreenRect ScreenOf(Display* display) {
    const int screen = DefaultScreen(display);
    return ScreenRect{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b) {
    const ScreenRect both{std::max(a.left, b.left), std::max(a.top, b.top),
                          std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return both.right > both.left && both.bottom > both.top ? both : b;
}

wxRect ToRect(const ScreenRect& rect) {
    return wxRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// Whether the display shows the window's corner on the device pixel where `device` begins.
// The toolkit reads a window's place on a scaled desktop in logical pixels, rounded down,
// so a window one device pixel off its place may read as in place.
bool AtDeviceCorner(GtkWindow* window, const ScreenRect& device) {
    Display* display = XDisplayOf(window);
    Window child = None;
    int x = 0, y = 0;
    return XTranslateCoordinates(display, XWindowOf(window), DefaultRootWindow(display), 0, 0, &x,
                                 &y, &child) &&
           x == device.left && y == device.top;
}

// Asks again for the docked bar's place when the display shows it elsewhere. kwin may put a
// bar it maps one device pixel below its place on a scaled desktop, or, once it has just
// let go of the bar, move it back to where it stood before: both after it has mapped the
// bar, so this runs on every move the window manager tells of, too.
void MoveBackToItsPlace(GtkWindow* native) {
    DockState& state = StateOf(native);
    if (!state.docked || state.movesBackLeft <= 0 || !gtk_widget_get_visible(GTK_WIDGET(native)) ||
        AtDeviceCorner(native, state.device)) {
        return;
    }
    --state.movesBackLeft;
    // The toolkit already counts the window at its place, and could only ask for a logical
    // one: the request goes to the display, in device pixels.
    Display* display = XDisplayOf(native);
    XMoveWindow(display, XWindowOf(native), state.device.left, state.device.top);
    XFlush(display);
}

gboolean OnDockedConfigure(GtkWidget* widget, GdkEventConfigure*, gpointer) {
    MoveBackToItsPlace(GTK_WINDOW(widget));
    return FALSE;
}

// A window unmapped and mapped again at once is mapped before the window manager has
// finished withdrawing it, and the manager drops the states it asked for (no task-bar entry,
// above other windows, or no longer above) as it finishes. They are asked for again once
// the window is mapped.
void AskForStatesAgain(wxTopLevelWindow* window, GtkWindow* native) {
    GdkWindow* shown = gtk_widget_get_window(GTK_WIDGET(native));
    if (shown == nullptr) {
        return;
    }
    // On the display's window: the toolkit's own setters do nothing when their value is
    // the one they already have.
    gdk_window_set_skip_taskbar_hint(shown, gtk_window_get_skip_taskbar_hint(native));
    gdk_window_set_skip_pager_hint(shown, gtk_window_get_skip_pager_hint(native));
    gdk_window_set_keep_above(shown, window->HasFlag(wxSTAY_ON_TOP));
}

// Runs `change` with the window unmapped when it is shown, so that the window manager
// takes the new type when the window comes back.
template <typename Change>
void WhileUnmapped(wxTopLevelWindow* window, Change change) {
    const bool shown = window->IsShown();
    if (shown) {
        window->Hide();
    }
    change();
    if (shown) {
        window->Show();
    }
}

// How far the strut of a window reserving `reserved` reaches in from its edge of `screen`.
int StrutDepth(DockEdge edge, const ScreenRect& reserved, const ScreenRect& screen) {
    return edge == DockEdge::Top ? reserved.bottom : screen.bottom - reserved.top;
}

// Places the docked window and reserves its strip, and remembers both.
void TakePlace(wxTopLevelWindow* window, GtkWindow* native, DockEdge edge, int gap,
               const ScreenRect& freeArea, const DockPlacement& placement) {
    const ScreenRect screen = ScreenOf(XDisplayOf(native));
    PlaceWindow(window, ToRect(placement.bar));
    SetStruts(native, StrutFor(edge, placement.reserved, screen.bottom));
    DockState& state = StateOf(native);
    state.docked = true;
    state.edge = edge;
    state.gap = gap;
    state.insets = ScreenRect{freeArea.left, freeArea.top, screen.right - freeArea.right,
                              screen.bottom - freeArea.bottom};
    state.bar = placement.bar;
    state.device = placement.device;
    state.reserved = placement.reserved;
    state.strutDepth = StrutDepth(edge, placement.reserved, screen);
}

}  // namespace

DockPlacement PlaceDockedBar(DockEdge edge, const ScreenRect& freeArea, int barHeight, int scale,
                             int gap) {
    // Across, the logical pixels that lie within the free area. Down, flush against the
    // area's edge to the device pixel: a panel of odd height on a scaled desktop ends
    // between two logical pixels.
    const ScreenRect across = LogicalWithin(freeArea, scale);
    const int high = barHeight * scale;
    ScreenRect device{across.left * scale, freeArea.top, across.right * scale, freeArea.top + high};
    if (edge == DockEdge::Bottom) {
        device.top = freeArea.bottom - high;
        device.bottom = freeArea.bottom;
    }
    DockPlacement placement;
    placement.device = device;
    // The toolkit counts the bar at the logical pixel its top lies in.
    const int top = device.top / scale;
    placement.bar = ScreenRect{across.left, top, across.right, top + barHeight};
    placement.reserved = device;
    if (edge == DockEdge::Bottom) {
        placement.reserved.top -= gap * scale;
    } else {
        placement.reserved.bottom += gap * scale;
    }
    return placement;
}

std::array<long, 12> StrutFor(DockEdge edge, const ScreenRect& reserved, int rootHeight) {
    std::array<long, 12> strut{};
    if (edge == DockEdge::Top) {
        strut[2] = reserved.bottom;
        strut[8] = reserved.left;
        strut[9] = reserved.right - 1;
    } else {
        strut[3] = rootHeight - reserved.top;
        strut[10] = reserved.left;
        strut[11] = reserved.right - 1;
    }
    return strut;
}

ScreenRect FreeScreenArea(wxTopLevelWindow* window) {
    GtkWindow* native = NativeWindow(window);
    if (native == nullptr) {
        return ScreenRect{};
    }
    Display* display = XDisplayOf(native);
    const ScreenRect screen = ScreenOf(display);
    ScreenRect area = screen;

    const Window root = DefaultRootWindow(display);
    const std::vector<long> workAreas = ReadCardinals(display, root, "_NET_WORKAREA");
    const std::vector<long> desktop = ReadCardinals(display, root, "_NET_CURRENT_DESKTOP");
    const size_t index = desktop.empty() ? 0 : static_cast<size_t>(desktop[0]) * 4;
    if (index + 4 <= workAreas.size()) {
        const long* wa = &workAreas[index];
        area = ScreenRect{static_cast<int>(wa[0]), static_cast<int>(wa[1]),
                          static_cast<int>(wa[0] + wa[2]), static_cast<int>(wa[1] + wa[3])};
        // Until the window manager has taken in a new screen size, its work area is that of
        // the old screen: the panels along the far edges keep their thickness on the new.
        const std::vector<long> geometry = ReadCardinals(display, root, "_NET_DESKTOP_GEOMETRY");
        if (geometry.size() >= 2) {
            area.right += screen.right - static_cast<int>(geometry[0]);
            area.bottom += screen.bottom - static_cast<int>(geometry[1]);
        }
        area = Intersection(area, screen);
    }

    // The window manager may not yet have taken back the strip this window reserved (or
    // still reserves): that edge is then the one read before the window first took it. A
    // manager that publishes the new screen's size before its new work area (mutter) still
    // has the bottom strip end where it ended on the old screen.
    const DockState& state = StateOf(native);
    if (state.strutDepth > 0) {
        if (state.edge == DockEdge::Top && area.top == state.strutDepth) {
            area.top = state.insets.top;
        } else if (state.edge == DockEdge::Bottom &&
                   (area.bottom == screen.bottom - state.strutDepth ||
                    area.bottom == state.reserved.top)) {
            area.bottom = screen.bottom - state.insets.bottom;
        }
    }
    return area;
}

wxRect FreeLogicalArea(wxTopLevelWindow* window) {
    const ScreenRect device = FreeScreenArea(window);
    if (device.right <= device.left || device.bottom <= device.top) {
        return wxRect(0, 0, wxSystemSettings::GetMetric(wxSYS_SCREEN_X),
                      wxSystemSettings::GetMetric(wxSYS_SCREEN_Y));
    }
    return ToRect(LogicalWithin(device, ScaleOf(window)));
}

bool DockToEdge(wxTopLevelWindow* window, DockEdge edge, int gap) {
    GtkWindow* native = NativeWindow(window);
    if (native == nullptr) {
        return false;
    }
    DockState& state = StateOf(native);
    const ScreenRect freeArea = FreeScreenArea(window);
    const DockPlacement placement =
        PlaceDockedBar(edge, freeArea, window->GetSize().y, ScaleOf(window), gap);
    WhileUnmapped(window, [&] {
        if (!state.docked) {
            state.typeBefore = gtk_window_get_type_hint(native);
        }
        gtk_window_set_type_hint(native, GDK_WINDOW_TYPE_HINT_DOCK);
        TakePlace(window, native, edge, gap, freeArea, placement);
    });
    if (!state.placedAtEveryMap) {
        // A window manager places a window it maps by its own rules: the docked window goes
        // back along its edge once it is shown. Docked or undocked again, the window asks
        // again for the states the remapping may have lost.
        OnEveryMap(window, [window, native] {
            AskForStatesAgain(window, native);
            DockState& docked = StateOf(native);
            if (docked.docked) {
                PlaceWindow(window, ToRect(docked.bar));
                docked.movesBackLeft = kMovesBackPerMap;
                MoveBackToItsPlace(native);
            }
        });
        g_signal_connect(native, "configure-event", G_CALLBACK(OnDockedConfigure), nullptr);
        state.placedAtEveryMap = true;
    }
    return true;
}

bool DockAgain(wxTopLevelWindow* window) {
    GtkWindow* native = NativeWindow(window);
    if (native == nullptr || !StateOf(native).docked) {
        return false;
    }
    DockState& state = StateOf(native);
    const ScreenRect freeArea = FreeScreenArea(window);
    const DockPlacement placement = PlaceDockedBar(
        state.edge, freeArea, state.bar.bottom - state.bar.top, ScaleOf(window), state.gap);
    if (placement.bar == state.bar && placement.reserved == state.reserved &&
        StrutDepth(state.edge, placement.reserved, ScreenOf(XDisplayOf(native))) ==
            state.strutDepth) {
        return false;
    }
    // Already a dock: it keeps its type and stays mapped, and is only moved and sized.
    TakePlace(window, native, state.edge, state.gap, freeArea, placement);
    state.movesBackLeft = kMovesBackPerMap;
    MoveBackToItsPlace(native);
    return true;
}

void Undock(wxTopLevelWindow* window) {
    GtkWindow* native = NativeWindow(window);
    if (native == nullptr) {
        return;
    }
    DockState& state = StateOf(native);
    if (!state.docked) {
        RemoveStruts(native);
        return;
    }
    WhileUnmapped(window, [&] {
        RemoveStruts(native);
        gtk_window_set_type_hint(native, state.typeBefore);
    });
    state.docked = false;
}
