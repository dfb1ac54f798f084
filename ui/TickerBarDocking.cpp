#include <algorithm>

#include <wx/settings.h>

#include "app/ConfigKeys.h"
#include "platform/gui/DisplayBackend.h"
#include "platform/gui/Docking.h"
#include "platform/gui/WindowMapping.h"
#include "platform/gui/WindowPlacement.h"
#include "ui/Ids.h"
#include "ui/ResizeGrip.h"
#include "ui/TickerBar.h"

// Where the bar lives: floating above other windows at its stored geometry, or docked to
// the top or bottom screen edge as a panel that reserves its strip.

namespace {

// The low eight bits of a stored colour value.
unsigned char ColourPart(long stored) {
    return static_cast<unsigned char>(stored & 0xFF);
}

}  // namespace

int TickerBar::StoredPlacement() {
    const long edge = ReadSetting(Key::Edge, EDGE_FLOATING);
    return edge == EDGE_TOP || edge == EDGE_BOTTOM ? static_cast<int>(edge) : EDGE_FLOATING;
}

bool TickerBar::ShowBar(bool show) {
    if (show) {
        ApplySettings();
        Show();
        return DisplayPlacesWindows();
    } else {
        // Hidden first, so the undocking does not map the bar again on its way out.
        floatingPlaced = false;
        Hide();
        Dock(EDGE_FLOATING);
        if (whenGone) {
            whenGone();
        }
        return true;
    }
}

void TickerBar::PlaceFloating() {
    const long width = ReadSetting(Key::SizeX, wxSystemSettings::GetMetric(wxSYS_SCREEN_X) / 2);
    const long y = ReadSetting(Key::PosY, 0);
    const long x = ReadSetting(Key::PosX, 200);
    // Within what panels leave free, as the notice is: a window manager pushes a window
    // placed under a panel out by rules of its own, further than the panel's edge.
    const wxRect place = FittedWithin(FreeLogicalArea(this), x, y, width, FLOATING_HEIGHT,
                                      wxSize(MIN_WIDTH, FLOATING_HEIGHT));
    const wxSize before = DisplayedSize(this);
    PlaceWindow(this, place);
    if (before != place.GetSize()) {
        sizeBeforePlacing = before;
    }
}

void TickerBar::OnMapped() {
    if (StoredPlacement() != EDGE_FLOATING) {
        return;
    }
    PlaceFloating();
    // Window managers drop the request to stay above when they unmap a window.
    KeepAbove(this, true);
    floatingPlaced = true;
}

void TickerBar::FollowScreen() {
    if (!IsShown() || IsBeingDeleted()) {
        return;
    }
    if (StoredPlacement() != EDGE_FLOATING) {
        if (DockAgain(this)) {
            LayoutControls();
            Refresh();
        }
    } else if (floatingPlaced) {
        PlaceFloating();
    }
}

void TickerBar::ApplySettings() {
    SetBackgroundColour(wxColour(ColourPart(ReadSetting(Key::BackgroundR, 255)),
                                 ColourPart(ReadSetting(Key::BackgroundG, 255)),
                                 ColourPart(ReadSetting(Key::BackgroundB, 255))));
    const int placement = StoredPlacement();
    if (placement == EDGE_FLOATING) {
        PlaceFloating();
    } else {
        Dock(placement);
    }
    LayoutControls();
    Refresh();
}

void TickerBar::Dock(int edge) {
    if (edge != EDGE_TOP && edge != EDGE_BOTTOM) {
        SetWindowStyleFlag(FLOATING_STYLE);
        Undock(this);
        grip->Show();
        grip->Refresh();
        return;
    }
    floatingPlaced = false;
    SetWindowStyleFlag(DOCKED_STYLE);
    grip->Hide();
    // Without a display that docks, the bar stays where it is: not on top, without its grip.
    DockToEdge(this, edge == EDGE_TOP ? DockEdge::Top : DockEdge::Bottom, DOCKED_GAP);
}

void TickerBar::OnSize(wxSizeEvent&) {
    // Size events may come while the bar is being built.
    if (grip == nullptr || StoredPlacement() != EDGE_FLOATING) {
        return;
    }
    // A busy window manager may report the size the bar had before it was placed (docked,
    // say) after the bar asked for its floating size: that size is neither kept nor stored.
    if (sizeBeforePlacing != wxDefaultSize) {
        if (DisplayedSize(this) != sizeBeforePlacing) {
            sizeBeforePlacing = wxDefaultSize;
        } else if (GetSize() == sizeBeforePlacing) {
            LayoutControls();
            return;
        }
    }
    const int width = std::max(GetSize().x, MIN_WIDTH);
    SetSize(width, FLOATING_HEIGHT);
    LayoutControls();
    // Sizes that come before the bar stands at its place (the window manager's as it maps
    // the bar) are not the user's.
    if (floatingPlaced && IsShown()) {
        const bool widthChanged = ReadSetting(Key::SizeX, -1) != GetSize().x;
        WriteSetting(Key::SizeX, GetSize().x);
        WriteSetting(Key::SizeY, GetSize().y);
        if (widthChanged) {
            widthCommit.Noted();
        }
    }
}
