#include "ui/Ids.h"
#include "ui/LinkLabel.h"
#include "ui/TickerBar.h"

// The pointer over the bar: the hand cursor over the headline, and on a floating bar a
// pause of the ticker and the drag of the whole bar, kept within the screen.

void TickerBar::OnLeftDown(wxMouseEvent& event) {
    drag.Start(event);
}

void TickerBar::OnLeftUp(wxMouseEvent&) {
    drag.Finish();
}

void TickerBar::OnCaptureLost(wxMouseCaptureLostEvent&) {
    drag.CutShort();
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
    drag.Follow(event);
}

void TickerBar::OnLeaveWindow(wxMouseEvent&) {
    SetCursor(*wxSTANDARD_CURSOR);
    if (tickerTimer != nullptr && !IsTickerRunning()) {
        StartTicker(-1);
    }
}
