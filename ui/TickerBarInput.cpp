#include <wx/utils.h>

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "platform/gui/WindowPlacement.h"
#include "ui/Ids.h"
#include "ui/LinkLabel.h"
#include "ui/TickerBar.h"

// The pointer over the bar: the hand cursor over the headline, and on a floating bar a
// pause of the ticker and the drag of the whole bar, kept within the screen.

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
    if (!DragWindowTo(this, KeptOnScreen(wxGetMousePosition() - dragOffset, GetSize()))) {
        return;
    }
    WriteSetting(Key::PosX, GetPosition().x);
    WriteSetting(Key::PosY, GetPosition().y);
}

void TickerBar::OnLeaveWindow(wxMouseEvent&) {
    SetCursor(*wxSTANDARD_CURSOR);
    if (tickerTimer != nullptr && !IsTickerRunning()) {
        StartTicker(-1);
    }
}
