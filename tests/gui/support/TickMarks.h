#pragma once

#include <wx/image.h>
#include <wx/window.h>

#include "tests/gui/support/GuiTest.h"

// Whether a check box or radio item shows its tick on the screen: the toolkit's theme fills
// a ticked indicator with its blue, an unticked one is white inside a grey frame.
inline int BluePixels(wxWindow* window) {
    const wxImage shot = CaptureWindow(window);
    int count = 0;
    for (int y = 0; y < shot.GetHeight(); ++y) {
        for (int x = 0; x < shot.GetWidth(); ++x) {
            count += shot.GetBlue(x, y) > 180 && shot.GetRed(x, y) < 120;
        }
    }
    return count;
}

inline bool ShowsTick(wxWindow* box) {
    return RunEventsUntil([&] { return BluePixels(box) >= 60; }, 3000);
}
