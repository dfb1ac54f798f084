#include "tests/gui/support/WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include <wx/utils.h>

#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/ProgramWindows.h"

namespace {

// Window managers take a moment to start; mutter with its compositor the longest.
constexpr int kStartTimeoutMs = 20000;

// The command that starts it: mutter without a session bus is the window manager and
// compositor of the X display, as in GNOME on Xorg. xfwm4 and kwin_x11 read their settings
// over a session bus, so each gets a bus of its own that ends with it; Xfce's panel shares
// xfwm4's.
std::vector<std::string> CommandFor(const std::string& name) {
    if (name == "mutter") {
        return {"mutter", "--x11", "--replace", "--sm-disable"};
    }
    if (name == "xfwm4") {
        return {"dbus-run-session", "--", "xfwm4", "--replace", "--sm-client-disable"};
    }
    if (name == "xfce") {
        return {"dbus-run-session", "--", "sh", "-c",
                "xfce4-panel & exec xfwm4 --replace --sm-client-disable"};
    }
    if (name == "kwin_x11") {
        return {"dbus-run-session", "--", "kwin_x11", "--replace"};
    }
    return {name, "--sm-disable"};
}

// Whether the running window manager names the feature among those it supports.
bool Supports(const char* feature) {
    Display* display = XDisplay();
    const std::vector<long> supported =
        WindowProperty32(DefaultRootWindow(display), "_NET_SUPPORTED", XA_ATOM);
    return std::find(supported.begin(), supported.end(),
                     static_cast<long>(XInternAtom(display, feature, False))) != supported.end();
}

// Whether the window manager answers a request for the frame extents of the new window.
bool AnswersFrameExtentsRequest(Window probe) {
    Display* display = XDisplay();
    const Window root = DefaultRootWindow(display);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    // Asked again at each check: a window manager that has only just started may not yet
    // listen on the root window, and what it does not hear is lost.
    return RunEventsUntil([&] {
        if (!WindowProperty32(probe, "_NET_FRAME_EXTENTS", XA_CARDINAL).empty()) {
            return true;
        }
        XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &request);
        XFlush(display);
        return false;
    });
}

// Whether the window manager takes in the new window once it is shown: it marks every
// window it manages with WM_STATE. For KDE's, which answers no request for frame extents.
// The window is a dock: it takes no focus and gets no frame.
bool TakesInWindow(Window probe) {
    Display* display = XDisplay();
    const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, probe, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
    XMapWindow(display, probe);
    XFlush(display);
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    return RunEventsUntil([&] {
        if (!WindowProperty32(probe, "WM_STATE", wmState).empty()) {
            return true;
        }
        // Shown by the display itself, the window manager did not listen yet: shown again.
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, probe, &attributes) != 0 &&
            attributes.map_state != IsUnmapped) {
            XUnmapWindow(display, probe);
            XMapWindow(display, probe);
            XFlush(display);
        }
        return false;
    });
}

// Whether a panel reserves a strip of the screen: the work area is smaller than the screen.
bool PanelReservesAStrip() {
    Display* display = XDisplay();
    const std::vector<long> area =
        WindowProperty32(DefaultRootWindow(display), "_NET_WORKAREA", XA_CARDINAL);
    const int screen = DefaultScreen(display);
    return area.size() >= 4 &&
           (area[2] < DisplayWidth(display, screen) || area[3] < DisplayHeight(display, screen));
}

// A new empty folder for a window manager's home; empty when none can be made.
std::string NewHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brolavek-wm-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? pattern : "";
}

// The variables that place a program's settings, data, cache and run-time files, all in
// the given home.
std::map<std::string, std::string> LivingIn(const std::string& home) {
    const std::string runtime = home + "/run";
    mkdir(runtime.c_str(), 0700);
    return {{"HOME", home},
            {"XDG_CONFIG_HOME", home + "/.config"},
            {"XDG_DATA_HOME", home + "/.local/share"},
            {"XDG_STATE_HOME", home + "/.local/state"},
            {"XDG_CACHE_HOME", home + "/.cache"},
            {"XDG_RUNTIME_DIR", runtime}};
}

}  // namespace

std::string RunningWindowManager() {
    const std::vector<long> check =
        WindowProperty32(DefaultRootWindow(XDisplay()), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return check.size() == 1 ? WindowText(static_cast<Window>(check[0]), "_NET_WM_NAME") : "";
}

bool WindowManagerCaughtUp() {
    if (RunningWindowManager().empty()) {
        return true;
    }
    Display* display = XDisplay();
    const Window probe =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const bool answered = Supports("_NET_REQUEST_FRAME_EXTENTS") ? AnswersFrameExtentsRequest(probe)
                                                                 : TakesInWindow(probe);
    XDestroyWindow(display, probe);
    XSync(display, False);
    return answered;
}

std::string WindowManager::Requested() {
    wxString name;
    return wxGetEnv("BROLAVEK_WINDOW_MANAGER", &name) ? name.utf8_string() : "";
}

WindowManager::WindowManager(const std::string& managerName) : name(managerName) {
    // Each names itself on its check window: "Openbox", "GNOME Shell" or "Mutter (...)".
    // It names itself before it has finished starting, and what a window asks of it in
    // between may be lost (openbox drops a new window's mapping then, and the window never
    // shows): it counts as started once it answers a request. Xfce counts as started once
    // its panel has also taken its strip of the screen. None starts the accessibility bus,
    // which its session bus would start on its own and which would outlive it.
    home = NewHome();
    std::map<std::string, std::string> environment = LivingIn(home);
    environment["NO_AT_BRIDGE"] = "1";
    started = !home.empty() && program.Start(CommandFor(name), environment) &&
              RunEventsUntil([] { return !RunningWindowManager().empty(); }, kStartTimeoutMs) &&
              WindowManagerCaughtUp() &&
              (name != "xfce" || RunEventsUntil(PanelReservesAStrip, kStartTimeoutMs));
}

WindowManager::~WindowManager() {
    program.Stop();
    // The program's own process (a session bus, say) may end before the window manager it
    // started, whose check window then still names it.
    if (started) {
        RunEventsUntil([] { return RunningWindowManager().empty(); });
    }
    if (!home.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }
}
