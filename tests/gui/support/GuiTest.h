#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/colour.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

class wxWindow;
typedef struct _GdkWindow GdkWindow;

// A frame of the tests' own that keeps the toolkit's idea of its place true to the screen,
// as the program's windows do (KeepPositionTrue): under a window manager the toolkit may
// otherwise miss where a new window was placed. Undecorated, it takes no window manager's
// frame out of its size either, as the program's windows do not (SizeWithoutFrame).
class TestFrame : public wxFrame {
  public:
    TestFrame(const wxString& title, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE);
};

// Helpers for window tests. Everything waits through the toolkit's event loop, driven by
// timers and events: nothing sleeps.

// Runs the event loop until `done` holds or the time is up; returns whether it holds. The
// sanitizer build allows several times the time.
bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs = 10000);

// Waits until the events and calls queued so far have been handled: what they would have
// done is done.
bool PendingEventsHandled();
// Waits until the events queued so far have been handled, the window manager has done
// whatever they asked of it (WindowManagerCaughtUp) and its answers have reached the
// program: the proof for a check that nothing happened, or that nothing changes any more.
bool EverythingAskedIsDone();

// Whether a program that the test's process started (the program under test, say, through
// its opener) still runs: a child that is still a copy of the test, its program not yet in
// place, or a shell running a script such as the stand-in opener.
bool StartedProgramsRunning();

// Runs the event loop for the given time: for checking that something does not happen.
void RunEventsFor(int milliseconds);

// Shows a window and waits until it is on the screen where the toolkit has it
// (PlacedOnScreen), its children too (ChildrenInPlace).
bool ShowAndWait(wxWindow* window);
// Waits, as ShowAndWait does, until a window shown some other way (a modal dialog) stands
// still where the toolkit has it, its children too.
bool WaitUntilPlaced(wxWindow* window);

// A top-level window's place and size as the screen has them, a window manager's frame
// included (as the toolkit counts a top-level window's geometry).
wxRect ScreenFrameRect(wxWindow* top);
// Whether a top-level window is mapped on the screen, and the toolkit's geometry of it is
// the screen's. A window manager takes a shown window in a moment later (the toolkit may
// even hold back the showing until then), and places it.
bool PlacedOnScreen(wxWindow* top);

// Destroys a window and runs the event loop until the toolkit has deleted it.
void DestroyAndWait(wxWindow* window);

// The middle of the window on the screen.
wxPoint CentreOf(const wxWindow* window);

// Real pointer input (XTest): each step waits until the pointer or the button state has
// reached the display and the events have been dispatched.
bool MoveMouseTo(const wxPoint& screenPoint);
bool PressLeft();
bool ReleaseLeft();
bool ClickAt(const wxPoint& screenPoint);
// Presses at `from`, moves to `to` in `steps` steps, and releases there.
bool DragMouse(const wxPoint& from, const wxPoint& to, int steps = 8);
// Hands a window a left-button event as the toolkit would, the button held (down to its
// release), at a point of the window; the pointer itself stays where it is. A loaded
// machine handles such events late, when the pointer has moved on.
void SendLeftButtonEvent(wxWindow* window, wxEventType type, const wxPoint& at);
// Real keyboard input to the focused window: presses and releases one key (a wxKeyCode
// or a character), with the given wxMOD_ modifiers held.
bool PressKey(int keyCode, int modifiers = 0);

// What the window shows on the screen now. The pictures have every device pixel: on a
// scaled display (GDK_SCALE=2) twice as many across and down as the area has logical ones.
wxImage CaptureWindow(wxWindow* window);
// What the screen shows in the area now, whichever process drew it.
wxImage CaptureScreen(const wxRect& area);
// What an area of a drawable shows, in its own coordinates.
wxImage CaptureDrawable(GdkWindow* window, const wxRect& area);
// Writes CaptureWindow's picture where ScreenshotPath puts one of that name and returns
// the path ("" when it could not be written).
std::string SaveScreenshot(wxWindow* window, const std::string& name);
// The same for an area of the screen.
std::string SaveScreenshot(const wxRect& area, const std::string& name);
// Where a screenshot of that name goes: "<build>/tests/gui/screenshots/<name>.png", in a
// folder named after the window manager when the test binary runs under another one than
// the window tests' own (openbox), so that the pictures of both runs stay; on a scaled
// display the name ends in "-scale2" (the scale).
std::string ScreenshotPath(const std::string& name);
// Writes a picture as an image file of the given type (GIF, CUR, ICO, PNG...) for tests
// that need data files. A GIF may hold at most 256 colours.
bool WriteImageFile(const wxImage& image, const std::string& path, wxBitmapType type);

// The X window of a shown window; 0 while it has none.
unsigned long XWindowOf(wxWindow* window);
// A property of a top-level window as the X server has it now: 32-bit cardinals, or the
// names of the atoms it lists; empty when the window lacks it.
std::vector<long> WindowCardinals(wxWindow* window, const char* property);
std::vector<std::string> WindowAtomNames(wxWindow* window, const char* property);
// Whether the children of a window that take input stand where the toolkit has them: it
// lays them out a moment after their window was shown or resized.
bool ChildrenInPlace(wxWindow* window);
// Whether the display's keyboard focus lies in the top-level window: on it or on a window
// inside it (under a window manager the toolkit takes it on a focus window of its own).
bool HoldsKeyboardFocus(wxWindow* top);
// Whether the first top-level window lies above the second one on the screen now.
bool StacksAbove(wxWindow* upper, wxWindow* lower);

// A page of one block of the colour, `size` of the page's pixels large, on white: drawn at
// its window's scale, it covers a pane of that size in logical pixels.
std::string BlockPage(const wxSize& size, const wxColour& colour);
// Whether the picture shows the colour at the point.
bool ShowsColourAt(const wxImage& image, const wxPoint& at, const wxColour& colour);

// Counts the distinct colours of a picture: a blank capture has one.
int CountColours(const wxImage& image, int limit = 64);

// How many pixels of the window are strongly red on the screen: the text of a link label
// in its red colours.
int RedPixels(wxWindow* window);
