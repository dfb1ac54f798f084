#include <wx/settings.h>
#include <wx/utils.h>

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "ui/Ids.h"
#include "ui/LinkLabel.h"
#include "ui/TickerBar.h"

// The pointer over the bar: the hand cursor over the headline, and on a floating bar a
// pause of the ticker and the drag of the whole bar, kept within the screen.

namespace {

// Where a window of `length` starting at `start` lies within a screen side of `screen`.
int KeptOnScreen(int start, int length, int screen) {
    if (start < 0) {
        return 0;
    }
    return start + length > screen ? screen - length : start;
}

}  // namespace

void TickerBar::OnLeftDown(wxMouseEvent& event) {
    if (!HasCapture()) {
        CaptureMouse();
    }
    dragOffset = ClientToScreen(event.GetPosition()) - GetPosition();
}

void TickerBar::OnLeftUp(wxMouseEvent&) {
    if (HasCapture()) {
        ReleaseMouse();
        // The position has been written at every step; keep it on disk once the drag ends.
        CommitConfig();
    }
}

void TickerBar::OnCaptureLost(wxMouseCaptureLostEvent&) {
    // Every step of the drag is already applied and written.
}

void TickerBar::OnMotion(wxMouseEvent& event) {
    const int headlineLeft = title->GetPosition().x;
    const int headlineRight = headlineLeft + title->GetSize().x;
    const bool overHeadline = event.GetX() > headlineLeft && event.GetX() < headlineRight;
    SetCursor(overHeadline ? handCursor : *wxSTANDARD_CURSOR);

    if (StoredPlacement() != EDGE_FLOATING) {
        return;
    }
    PauseTicker();
    if (!event.Dragging() || !event.LeftIsDown() || !HasCapture()) {
        return;
    }
    // The pointer as the server has it now: while the bar moves, positions relative to it
    // lag behind.
    const wxPoint wanted = wxGetMousePosition() - dragOffset;
    const wxSize size = GetSize();
    Move(KeptOnScreen(wanted.x, size.x, wxSystemSettings::GetMetric(wxSYS_SCREEN_X)),
         KeptOnScreen(wanted.y, size.y, wxSystemSettings::GetMetric(wxSYS_SCREEN_Y)));
    WriteSetting(Key::PosX, GetPosition().x);
    WriteSetting(Key::PosY, GetPosition().y);
}

void TickerBar::OnLeaveWindow(wxMouseEvent&) {
    SetCursor(*wxSTANDARD_CURSOR);
    if (tickerTimer != nullptr && !IsTickerRunning()) {
        StartTicker(-1);
    }
}
