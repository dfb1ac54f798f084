#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "ui/Ids.h"

// A thin panel along an edge of a window without a system frame (or a small square in its
// lower right corner) that resizes that window when dragged with the left button. The
// window keeps at least minWidth x minHeight and stays within the screen. A grip on the
// parent's right or bottom edge, and the corner grip, move that edge with the pointer; a
// grip on the left or top edge moves that edge while the opposite one stays put. The grip
// stores nothing: the parent's own size handler does.
class ResizeGrip : public wxPanel {
  public:
    // `gripKind` is GRIP_CORNER, GRIP_LEFT_RIGHT or GRIP_TOP_BOTTOM. A grip `withCorner`
    // shows "rozek.gif" and the "size2_r.cur" cursor from the data folder; the owner sets
    // the colour and cursor of an edge grip.
    ResizeGrip(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
               long style, const wxString& name, bool withCorner, int smallestWidth,
               int smallestHeight, int gripKind);

    // The owner may change the minimum at any time (the main window does at every layout).
    int minWidth;
    int minHeight;

  private:
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnPaint(wxPaintEvent& event);

    // Where the parent's right or bottom edge follows the pointer (the corner, or an edge
    // grip on that side).
    void MoveFarEdges(const wxPoint& pointerInParent);
    // Where the parent's left or top edge follows the pointer (given in the coordinates of
    // the parent's own position).
    void MoveNearEdge(const wxPoint& pointerBesideParent);

    wxPoint dragStart;
    wxBitmap cornerBitmap;
    bool hasCorner;
    int kind;
    // Fixed when the drag starts: whether this grip lies on the parent's left or top half.
    bool onNearSide = false;
    // Fixed when the drag starts: where the parent's right or bottom edge lies, in the
    // coordinates of its position; a near edge's drag leaves it there.
    int farEdge = 0;
};
