// The program itself, started as a user starts it, against the test portal.

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

#include <string>

#include <wx/process.h>
#include <wx/utils.h>

#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/RunningProgram.h"

namespace {

// Notes when the program ends, and how.
class ProgramProcess : public wxProcess {
  public:
    void OnTerminate(int, int status) override {
        ended = true;
        exitCode = status;
    }
    bool ended = false;
    int exitCode = -1;
};

Display* XDisplay() {
    return gdk_x11_display_get_xdisplay(gdk_display_get_default());
}

long WindowPid(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        if (format == 32 && count == 1) {
            pid = *reinterpret_cast<long*>(data);
        }
        XFree(data);
    }
    return pid;
}

// The shown top-level window of the process with the given title; 0 when there is none.
Window FindWindow(long pid, const std::string& title) {
    Display* display = XDisplay();
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return 0;
    }
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes;
        char* name = nullptr;
        if (WindowPid(display, children[i]) == pid &&
            XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && XFetchName(display, children[i], &name) &&
            name != nullptr) {
            if (title == name) {
                found = children[i];
            }
            XFree(name);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

wxRect WindowRect(Window window) {
    Display* display = XDisplay();
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    return wxRect(attributes.x, attributes.y, attributes.width, attributes.height);
}

// What the window system sends when the user closes a window.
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

// A program that outlives a failed test is ended with it.
struct EndsWithTheTest {
    ~EndsWithTheTest() {
        if (pid > 0 && !process.ended) {
            wxKill(pid, wxSIGKILL);
            RunEventsUntil([&] { return process.ended; });
        }
    }
    ProgramProcess& process;
    long pid;
};

TEST(Program, StartsShowsTheNewsAndEndsWhenItsWindowIsClosed) {
    RunningProgram environment;
    ProgramProcess process;
    const wxString program = BROLAVEK_PROGRAM;
    const wchar_t* const argv[] = {program.wc_str(), nullptr};
    const long pid = wxExecute(argv, wxEXEC_ASYNC, &process);
    EndsWithTheTest guard{process, pid};
    ASSERT_GT(pid, 0);

    Window window = 0;
    ASSERT_TRUE(RunEventsUntil([&] { return (window = FindWindow(pid, "Brolavek")) != 0; }, 20000));
    // A first start: the minimum size at the default place.
    EXPECT_TRUE(RunEventsUntil([&] { return WindowRect(window) == wxRect(10, 100, 310, 428); }));
    const std::string pages = environment.home.DefaultCacheRoot() + "pliki/";
    EXPECT_TRUE(RunEventsUntil(
        [&] {
            return ReadFileText(pages + "gora_plik.htm").find("example.org/czolowka/0") !=
                   std::string::npos;
        },
        20000));

    AskToClose(window);
    ASSERT_TRUE(RunEventsUntil([&] { return process.ended; }, 20000));
    EXPECT_EQ(process.exitCode, 0);
    const std::string config = ReadFileText(environment.home.ConfigFile());
    EXPECT_NE(config.find("oknostart=1"), std::string::npos);
    EXPECT_NE(config.find("size.x=310"), std::string::npos);
    EXPECT_NE(config.find("size.y=428"), std::string::npos);
}

}  // namespace
