#pragma once

#include <X11/Xlib.h>

#include <map>
#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/process.h>

// The program run as a process of its own and its windows as the X server shows them: for
// tests that drive the real binary the way a user does.

// Runs the program with no arguments, the way a user starts it, and notes when it ends and
// how. A program still running when this goes is killed with it.
class ProgramProcess : public wxProcess {
  public:
    ProgramProcess() = default;
    ~ProgramProcess() override;
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // True when the process was started.
    bool Start(const std::string& program);
    // Variables the program gets besides the test's own environment; an empty value takes
    // the variable away. Set before Start.
    std::map<std::string, std::string> environment;
    // A file that gets what the program writes to its standard error; none when empty.
    std::string errorLog;
    // Waits until the process has ended; true when it has.
    bool WaitForEnd(int timeoutMs = 20000);
    bool Running() const { return pid > 0 && !ended; }

    long pid = 0;
    bool ended = false;
    int exitCode = -1;

  private:
    void OnTerminate(int, int status) override;
};

// A top-level window of some process that the X server shows.
struct ShownWindow {
    Window id = 0;
    std::string title;
    wxRect rect;
};

Display* XDisplay();
// A property of 32-bit values (cardinals, atoms, windows) of the given type; empty when it
// is missing or the window is gone.
std::vector<long> WindowProperty32(Window window, const char* name, Atom type);
// The names of the atoms a property holds.
std::vector<std::string> WindowAtomNames(Window window, const char* name);
// A text property (UTF-8) of a window; empty when it is missing or the window is gone.
std::string WindowText(Window window, const char* name);
// The process that owns the window by its _NET_WM_PID; -1 when it does not say.
long WindowPid(Window window);
// The mapped top-level windows of the process, bottom to top in stacking order.
std::vector<ShownWindow> ShownWindows(long pid);
// The shown top-level window of the process with the given title; 0 when there is none.
Window FindWindow(long pid, const std::string& title);
// The windows of the process that another process's window holds (a tray embeds its icons
// so), outermost first.
std::vector<ShownWindow> EmbeddedWindows(long pid);
// Where the window lies on the screen.
wxRect WindowRect(Window window);
// What the window itself holds now, read from the window rather than from the screen: a
// compositing window manager (mutter) keeps each window's picture apart and may not have
// put it on the screen yet.
wxImage CaptureXWindow(Window window);
// Writes that picture where ScreenshotPath puts a screenshot of that name; returns the path, or
// "" when it could not be written.
std::string SaveWindowScreenshot(Window window, const std::string& name);
// Where the top-level window stands in the stacking order, counted from the bottom (a
// window manager's frame stands for the window it holds); -1 when it is not shown.
int StackingPosition(Window window);
// What the window system sends when the user closes a window; true when the window was
// there to receive it.
bool AskToClose(Window window);

// The part of the screen that panels leave free, as the window manager publishes it for the
// current desktop (_NET_WORKAREA): an empty rectangle when it publishes none, or the whole
// screen for WorkArea.
wxRect PublishedWorkArea();
wxRect WorkArea();

// What a window manager publishes on the root window: a property of 32-bit cardinals
// (_NET_WORKAREA, _NET_CURRENT_DESKTOP) set, or taken away again. Both have reached the
// server when they return.
void SetRootCardinals(const char* name, const std::vector<long>& values);
void RemoveRootProperty(const char* name);
