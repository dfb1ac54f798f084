#include "ui/Ids.h"
#include "ui/LinkLabel.h"
#include "ui/TickerBar.h"

// The pointer over the bar: the hand cursor over the headline, and on a floating bar a
// pause of the ticker and the drag of the whole bar, kept within the screen.

bool TickerBar::OnPointerMotion(const wxMouseEvent& motion) {
    const int headlineLeft = title->GetPosition().x;
    const int headlineRight = headlineLeft + title->GetSize().x;
    const bool overHeadline = motion.GetX() > headlineLeft && motion.GetX() < headlineRight;
    SetCursor(overHeadline ? handCursor : *wxSTANDARD_CURSOR);

    if (StoredPlacement() != EDGE_FLOATING) {
        return false;
    }
    PauseTicker();
    return true;
}

void TickerBar::OnLeaveWindow(wxMouseEvent&) {
    SetCursor(*wxSTANDARD_CURSOR);
    if (tickerTimer != nullptr && !IsTickerRunning()) {
        StartTicker(-1);
    }
}
