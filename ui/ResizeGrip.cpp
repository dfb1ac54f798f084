#include "ui/ResizeGrip.h"

#include <algorithm>
#include <cstdlib>

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include "ui/DataFiles.h"

namespace {

wxSize ScreenSize() {
    return wxSize(wxSystemSettings::GetMetric(wxSYS_SCREEN_X),
                  wxSystemSettings::GetMetric(wxSYS_SCREEN_Y));
}

// The pointer in the coordinates in which the parent's own position is given. It is read
// from the server rather than from the event: while the parent moves and resizes, the
// event's coordinates relative to the grip can lag behind.
wxPoint PointerBesideParent(const wxWindow* parent) {
    wxPoint pointer = wxGetMousePosition();
    if (parent->IsTopLevel() || parent->GetParent() == nullptr) {
        return pointer;
    }
    return parent->GetParent()->ScreenToClient(pointer);
}

// Where a near edge (left or top) lands when the pointer puts it at `wanted` while the far
// edge stays at `farEdge`: never closer than `minimum` to the far edge, and never before
// the screen's start.
int NearEdgeAt(int wanted, int farEdge, int minimum, bool keepOnScreen) {
    const int edge = std::min(wanted, farEdge - minimum);
    return keepOnScreen ? std::max(edge, 0) : edge;
}

}  // namespace

ResizeGrip::ResizeGrip(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                       long style, const wxString& name, bool withCorner, int smallestWidth,
                       int smallestHeight, int gripKind)
    : wxPanel(parent, id, position, size, style, name),
      minWidth(smallestWidth),
      minHeight(smallestHeight),
      hasCorner(withCorner),
      kind(gripKind) {
    if (hasCorner) {
        cornerBitmap = LoadDataBitmap("rozek.gif");
        SetCursor(LoadDataCursor("size2_r.cur", wxCURSOR_SIZENWSE));
    }
    Bind(wxEVT_LEFT_DOWN, &ResizeGrip::OnLeftDown, this);
    // A press soon after the last one comes as a double click: it starts a drag all the same.
    Bind(wxEVT_LEFT_DCLICK, &ResizeGrip::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &ResizeGrip::OnLeftUp, this);
    Bind(wxEVT_MOTION, &ResizeGrip::OnMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &ResizeGrip::OnCaptureLost, this);
    Bind(wxEVT_PAINT, &ResizeGrip::OnPaint, this);
}

void ResizeGrip::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (hasCorner && cornerBitmap.IsOk()) {
        dc.DrawBitmap(cornerBitmap, 0, 0, true);
    }
}

void ResizeGrip::OnLeftDown(wxMouseEvent& event) {
    if (!HasCapture()) {
        CaptureMouse();
    }
    dragStart = event.GetPosition();
    const wxRect grip = GetRect();
    const wxRect parent = GetParent()->GetRect();
    onNearSide = kind == GRIP_LEFT_RIGHT   ? grip.x + grip.width / 2 < parent.width / 2
                 : kind == GRIP_TOP_BOTTOM ? grip.y + grip.height / 2 < parent.height / 2
                                           : false;
    farEdge = kind == GRIP_LEFT_RIGHT ? parent.GetRight() + 1 : parent.GetBottom() + 1;
}

void ResizeGrip::OnLeftUp(wxMouseEvent&) {
    if (HasCapture()) {
        ReleaseMouse();
    }
}

void ResizeGrip::OnCaptureLost(wxMouseCaptureLostEvent&) {
    // Nothing to undo: every accepted step has already been applied.
}

void ResizeGrip::OnMotion(wxMouseEvent& event) {
    if (!event.Dragging() || !event.LeftIsDown() || !HasCapture()) {
        return;
    }
    const wxWindow* parent = GetParent();
    const wxPoint pointer = PointerBesideParent(parent);
    if (onNearSide) {
        MoveNearEdge(pointer);
    } else {
        MoveFarEdges(pointer - parent->GetPosition());
    }
}

void ResizeGrip::MoveFarEdges(const wxPoint& pointerInParent) {
    wxWindow* parent = GetParent();
    const wxSize grip = GetSize();
    const wxSize screen = ScreenSize();
    // Where the grip's top-left corner would lie if it followed the pointer.
    const wxPoint d = pointerInParent - dragStart;
    if (std::abs(d.x) + grip.x >= screen.x || std::abs(d.y) + grip.y >= screen.y) {
        return;
    }
    const wxRect rect = parent->GetRect();
    wxSize size = rect.GetSize();
    if (kind == GRIP_CORNER) {
        if (d.x + grip.x < minWidth || d.y + grip.y < minHeight) {
            return;
        }
        size = wxSize(d.x + grip.x, d.y + grip.y);
    } else if (kind == GRIP_LEFT_RIGHT) {
        if (d.x <= 0 || d.x + grip.x < minWidth) {
            return;
        }
        size.x = d.x + grip.x;
    } else if (kind == GRIP_TOP_BOTTOM) {
        if (d.y <= 0 || d.y + grip.y < minHeight) {
            return;
        }
        size.y = d.y + grip.y;
    }
    if (size != rect.GetSize()) {
        parent->SetSize(rect.x, rect.y, size.x, size.y);
    }
}

void ResizeGrip::MoveNearEdge(const wxPoint& pointerBesideParent) {
    wxWindow* parent = GetParent();
    const wxRect rect = parent->GetRect();
    // Where the parent's near edge goes: under the pointer as the grip was when pressed.
    // The far edge stays where it was then, whatever the parent's geometry reads while a
    // window manager is still answering the last step.
    const wxPoint wanted = pointerBesideParent - dragStart - GetPosition();
    const bool keepOnScreen = parent->IsTopLevel();
    wxRect moved = rect;
    if (kind == GRIP_LEFT_RIGHT) {
        moved.x = NearEdgeAt(wanted.x, farEdge, minWidth, keepOnScreen);
        moved.width = farEdge - moved.x;
    } else {
        moved.y = NearEdgeAt(wanted.y, farEdge, minHeight, keepOnScreen);
        moved.height = farEdge - moved.y;
    }
    if (moved != rect) {
        parent->SetSize(moved);
    }
}
