#include "tests/gui/support/GuiTest.h"

#include "platform/gui/WindowFrame.h"
#include "platform/gui/WindowMapping.h"
#include "tests/gui/support/ProgramWindows.h"
#include "tests/gui/support/ScaledScreen.h"
#include "tests/gui/support/WindowManager.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/palette.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace {

constexpr int kCheckIntervalMs = 10;

// Input the tests wait for reaches the display and comes back as events within this.
constexpr int kInputTimeoutMs = 3000;

// Dispatches every event the display has sent so far (after a round trip to the server,
// all events it generated before are in the queue), then makes sure that what the
// handlers asked of the server, a pointer grab say, is done before the next input.
void DispatchArrivedEvents() {
    GdkDisplay* display = gdk_display_get_default();
    gdk_display_sync(display);
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    // Bounded: a busy window may keep a source ready all the time.
    for (int i = 0; i < 1000 && loop.Pending(); ++i) {
        loop.Dispatch();
    }
    wxTheApp->ProcessPendingEvents();
    gdk_display_sync(display);
}

}  // namespace

Window XWindowOf(wxWindow* window) {
    GdkWindow* gdkWindow = gtk_widget_get_window(window->GetHandle());
    if (gdkWindow == nullptr || !GDK_IS_X11_WINDOW(gdkWindow)) {
        return 0;
    }
    // What the toolkit set has reached the server before it is read back.
    XSync(GDK_WINDOW_XDISPLAY(gdkWindow), False);
    return GDK_WINDOW_XID(gdkWindow);
}

TestFrame::TestFrame(const wxString& title, const wxPoint& position, const wxSize& size, long style)
    : wxFrame(nullptr, wxID_ANY, title, position, size, style) {
    KeepPositionTrue(this);
    SizeWithoutFrame(this);
}

std::vector<long> WindowCardinals(wxWindow* window, const char* property) {
    const Window xid = XWindowOf(window);
    return xid == 0 ? std::vector<long>() : WindowProperty32(xid, property, XA_CARDINAL);
}

std::vector<std::string> WindowAtomNames(wxWindow* window, const char* property) {
    const Window xid = XWindowOf(window);
    return xid == 0 ? std::vector<std::string>() : WindowAtomNames(xid, property);
}

bool HoldsKeyboardFocus(wxWindow* top) {
    const Window xid = XWindowOf(top);
    Display* display = XDisplay();
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // Up from the focused window to the root.
    while (xid != 0 && focus != 0 && focus != PointerRoot) {
        if (focus == xid) {
            return true;
        }
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, focus, &root, &parent, &children, &count)) {
            return false;
        }
        if (children != nullptr) {
            XFree(children);
        }
        focus = parent == root ? 0 : parent;
    }
    return false;
}

bool StacksAbove(wxWindow* upper, wxWindow* lower) {
    const int above = StackingPosition(XWindowOf(upper));
    const int below = StackingPosition(XWindowOf(lower));
    return above >= 0 && below >= 0 && above > below;
}

bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    if (done()) {
        return true;
    }
    // A build that checks every memory access runs the toolkit several times slower: what
    // comes in time in the others is given the same room there.
    timeoutMs *= BROLAVEK_WAIT_FACTOR;
    wxGUIEventLoop loop;
    wxStopWatch watch;
    wxTimer check;
    // The last check's answer is the result: `done` may count what it saw (a window that
    // stood still for two checks), and asking it once more would start another count.
    bool held = false;
    // Each check is armed anew once the one before has run: a check that takes longer than
    // the interval (a screen capture on a loaded machine) must not keep the timer due all
    // the time, or the loop never reaches its lower-priority work, redrawing included.
    check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        held = done();
        if (held || watch.Time() >= timeoutMs) {
            loop.Exit();
        } else {
            check.StartOnce(kCheckIntervalMs);
        }
    });
    check.StartOnce(kCheckIntervalMs);
    loop.Run();
    return held;
}

bool PendingEventsHandled() {
    // Shared with the call, which may run after a wait that gave up.
    auto reached = std::make_shared<bool>(false);
    wxTheApp->CallAfter([reached] { *reached = true; });
    return RunEventsUntil([reached] { return *reached; });
}

bool EverythingAskedIsDone() {
    // The window manager's answers (configures, state changes) are handled in the end too.
    return PendingEventsHandled() && WindowManagerCaughtUp() && PendingEventsHandled();
}

namespace {

// The program a process runs; empty when it cannot be read.
std::string ProgramOf(const std::string& process) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink(process + "/exe", error);
    return error ? "" : program.string();
}

}  // namespace

bool StartedProgramsRunning() {
    const std::string self = ProgramOf("/proc/self");
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) {
            continue;
        }
        // "pid (name) state ppid ...": the name may hold blanks and brackets.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        long parent = 0;
        if (!(rest >> state >> parent) || parent != getpid() || state == 'Z') {
            continue;
        }
        const std::string program = ProgramOf(entry.path().string());
        const std::string name = std::filesystem::path(program).filename().string();
        if (program == self || name == "dash" || name == "bash" || name == "sh") {
            return true;
        }
    }
    return false;
}

void RunEventsFor(int milliseconds) {
    wxStopWatch watch;
    RunEventsUntil([&] { return watch.Time() >= milliseconds; }, milliseconds + 1000);
}

wxRect ScreenFrameRect(wxWindow* top) {
    GdkWindow* gdkWindow = gtk_widget_get_window(top->GetHandle());
    if (gdkWindow == nullptr) {
        return wxRect();
    }
    // Asks the server: the window manager's frame when there is one, the window otherwise.
    GdkRectangle frame;
    gdk_window_get_frame_extents(gdkWindow, &frame);
    return wxRect(frame.x, frame.y, frame.width, frame.height);
}

bool PlacedOnScreen(wxWindow* top) {
    // Asks the server, not the toolkit: a window manager may still have to take the window
    // in, put it in a frame (at the screen's corner first) and place it.
    auto* window = wxDynamicCast(top, wxTopLevelWindow);
    if (window == nullptr || !top->IsShownOnScreen() || !ShownInItsFrame(window)) {
        return false;
    }
    // A window manager's frame counts device pixels: on a scaled display its size in
    // logical pixels comes rounded up.
    const wxRect frame = ScreenFrameRect(top);
    const wxRect rect = top->GetRect();
    const int rounding = DisplayScale() > 1 ? 1 : 0;
    const auto within = [rounding](int screen, int toolkit) {
        return screen >= toolkit && screen <= toolkit + rounding;
    };
    return frame.GetPosition() == rect.GetPosition() && within(frame.width, rect.width) &&
           within(frame.height, rect.height);
}

bool ChildrenInPlace(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown()) {
            continue;
        }
        // A child with a window of its own on the display: where input to it lands.
        GtkWidget* widget = child->GetHandle();
        if (widget != nullptr && gtk_widget_get_has_window(widget)) {
            GdkWindow* own = gtk_widget_get_window(widget);
            int x = 0;
            int y = 0;
            gdk_window_get_origin(own, &x, &y);
            const wxRect shown(x, y, gdk_window_get_width(own), gdk_window_get_height(own));
            if (shown != child->GetScreenRect()) {
                return false;
            }
        }
        if (!ChildrenInPlace(child)) {
            return false;
        }
    }
    return true;
}

bool ShowAndWait(wxWindow* window) {
    window->Show();
    window->Raise();
    return WaitUntilPlaced(window);
}

bool WaitUntilPlaced(wxWindow* window) {
    wxWindow* top = wxGetTopLevelParent(window);
    // A window manager may still move a window it has just shown (a loaded one above all):
    // it counts as placed once it stood still for two checks in a row.
    int stillChecks = 0;
    return RunEventsUntil([&] {
        const bool placed =
            window->IsShownOnScreen() && PlacedOnScreen(top) && ChildrenInPlace(top);
        stillChecks = placed ? stillChecks + 1 : 0;
        return stillChecks >= 2;
    });
}

void DestroyAndWait(wxWindow* window) {
    window->Destroy();
    // Top-level windows are deleted on the next idle pass.
    RunEventsUntil([&] { return !wxTopLevelWindows.Find(window); });
}

wxPoint CentreOf(const wxWindow* window) {
    const wxRect rect = window->GetScreenRect();
    return rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2);
}

bool MoveMouseTo(const wxPoint& screenPoint) {
    wxUIActionSimulator sim;
    if (!sim.MouseMove(screenPoint)) {
        return false;
    }
    bool arrived =
        RunEventsUntil([&] { return wxGetMousePosition() == screenPoint; }, kInputTimeoutMs);
    DispatchArrivedEvents();
    return arrived;
}

bool PressLeft() {
    wxUIActionSimulator sim;
    bool ok = sim.MouseDown() &&
              RunEventsUntil([] { return wxGetMouseState().LeftIsDown(); }, kInputTimeoutMs);
    DispatchArrivedEvents();
    return ok;
}

bool ReleaseLeft() {
    wxUIActionSimulator sim;
    bool ok = sim.MouseUp() &&
              RunEventsUntil([] { return !wxGetMouseState().LeftIsDown(); }, kInputTimeoutMs);
    DispatchArrivedEvents();
    return ok;
}

bool ClickAt(const wxPoint& screenPoint) {
    return MoveMouseTo(screenPoint) && PressLeft() && ReleaseLeft();
}

bool DragMouse(const wxPoint& from, const wxPoint& to, int steps) {
    if (!MoveMouseTo(from) || !PressLeft()) {
        return false;
    }
    bool ok = true;
    for (int i = 1; i <= steps && ok; ++i) {
        wxPoint step(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        ok = MoveMouseTo(step);
    }
    return ReleaseLeft() && ok;
}

void SendLeftButtonEvent(wxWindow* window, wxEventType type, const wxPoint& at) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetLeftDown(type != wxEVT_LEFT_UP);
    event.SetEventObject(window);
    window->HandleWindowEvent(event);
}

bool PressKey(int keyCode, int modifiers) {
    wxUIActionSimulator sim;
    const bool ok = sim.Char(keyCode, modifiers);
    DispatchArrivedEvents();
    return ok;
}

wxImage CaptureWindow(wxWindow* window) {
    return CaptureScreen(window->GetScreenRect());
}

wxImage CaptureScreen(const wxRect& area) {
    // Read from the X server itself: what every window, the embedded browser included,
    // has drawn there.
    return CaptureDrawable(gdk_get_default_root_window(), area);
}

wxImage CaptureDrawable(GdkWindow* window, const wxRect& area) {
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(window, area.x, area.y, area.width, area.height);
    if (pixbuf == nullptr) {
        return wxImage();
    }
    // On a scaled display the picture has every device pixel of the area.
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    wxImage image(width, height);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    // Straight into the picture's bytes: the tests capture while they wait, often.
    unsigned char* out = image.GetData();
    for (int y = 0; y < height; ++y) {
        const guchar* p = pixels + y * stride;
        for (int x = 0; x < width; ++x, p += channels, out += 3) {
            out[0] = p[0];
            out[1] = p[1];
            out[2] = p[2];
        }
    }
    g_object_unref(pixbuf);
    return image;
}

std::string SaveScreenshot(wxWindow* window, const std::string& name) {
    return SaveScreenshot(window->GetScreenRect(), name);
}

std::string SaveScreenshot(const wxRect& area, const std::string& name) {
    const std::string path = ScreenshotPath(name);
    return WriteImageFile(CaptureScreen(area), path, wxBITMAP_TYPE_PNG) ? path : "";
}

std::string ScreenshotPath(const std::string& name) {
    const std::string manager = WindowManager::Requested();
    const std::string folder = manager.empty() || manager == "openbox" ? "" : manager + "/";
    // A scaled display's pictures keep apart from the unscaled one's.
    const int scale = DisplayScale();
    const std::string suffix = scale == 1 ? "" : "-scale" + std::to_string(scale);
    return std::string(BROLAVEK_SCREENSHOT_DIR) + "/" + folder + name + suffix + ".png";
}

bool WriteImageFile(const wxImage& image, const std::string& path, wxBitmapType type) {
    if (wxImage::FindHandler(type) == nullptr) {
        wxInitAllImageHandlers();
    }
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (type != wxBITMAP_TYPE_GIF) {
        return image.SaveFile(path, type);
    }
    // A GIF needs a palette: the picture's own colours, at most 256 of them.
    std::vector<unsigned char> red, green, blue;
    std::set<unsigned long> seen;
    const unsigned char* data = image.GetData();
    const long pixels = static_cast<long>(image.GetWidth()) * image.GetHeight();
    for (long i = 0; i < pixels; ++i) {
        const unsigned char* p = data + 3 * i;
        if (seen.insert((p[0] << 16) | (p[1] << 8) | p[2]).second) {
            if (seen.size() > 256) {
                return false;
            }
            red.push_back(p[0]);
            green.push_back(p[1]);
            blue.push_back(p[2]);
        }
    }
    wxImage withPalette = image.Copy();
    withPalette.SetPalette(
        wxPalette(static_cast<int>(red.size()), red.data(), green.data(), blue.data()));
    return withPalette.SaveFile(path, wxBITMAP_TYPE_GIF);
}

std::string BlockPage(const wxSize& size, const wxColour& colour) {
    return "<html><head><title>blok</title></head>"
           "<body style='margin:0;overflow:hidden;background:#ffffff'><div style='width:" +
           std::to_string(size.x) + "px;height:" + std::to_string(size.y) +
           "px;background:" + colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_string() +
           "'></div></body></html>";
}

bool ShowsColourAt(const wxImage& image, const wxPoint& at, const wxColour& colour) {
    return image.IsOk() && wxRect(image.GetSize()).Contains(at) &&
           image.GetRed(at.x, at.y) == colour.Red() &&
           image.GetGreen(at.x, at.y) == colour.Green() &&
           image.GetBlue(at.x, at.y) == colour.Blue();
}

int CountColours(const wxImage& image, int limit) {
    std::set<unsigned long> colours;
    const unsigned char* data = image.GetData();
    const long pixels = static_cast<long>(image.GetWidth()) * image.GetHeight();
    for (long i = 0; i < pixels && static_cast<int>(colours.size()) < limit; ++i) {
        const unsigned char* p = data + 3 * i;
        colours.insert((p[0] << 16) | (p[1] << 8) | p[2]);
    }
    return static_cast<int>(colours.size());
}

int RedPixels(wxWindow* window) {
    const wxImage shot = CaptureWindow(window);
    int count = 0;
    for (int y = 0; y < shot.GetHeight(); ++y) {
        for (int x = 0; x < shot.GetWidth(); ++x) {
            count += shot.GetRed(x, y) > 180 && shot.GetGreen(x, y) < 90 && shot.GetBlue(x, y) < 90;
        }
    }
    return count;
}
