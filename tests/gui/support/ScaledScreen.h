#pragma once

#include <X11/Xlib.h>

#include <wx/gdicmn.h>

class wxDialog;
class wxWindow;

// The screen as the display counts it, in device pixels, for tests that hold on an unscaled
// desktop and on a scaled one (GDK_SCALE=2) alike. The toolkit's sizes and places are
// logical pixels: `DisplayScale` device pixels across each.

// How many device pixels across one logical pixel of the test's display covers.
int DisplayScale();

// The screen's size as X reports it.
wxSize ScreenInDevicePixels();

// Where the top-level window lies on the screen, as X has it.
wxRect DeviceRect(wxWindow* top);

// A desktop panel along the bottom of the screen, `thickness` device pixels high: a dock
// window that reserves its strip with a strut of its own, whatever the program's docking
// does. Shown once made, until it goes.
class StandInPanel {
  public:
    explicit StandInPanel(int thickness);
    ~StandInPanel();
    StandInPanel(const StandInPanel&) = delete;
    StandInPanel& operator=(const StandInPanel&) = delete;

    // Whether the window manager has taken the panel's strip out of the work area.
    bool Reserved() const;

  private:
    int height;
    wxDialog* window;
};
