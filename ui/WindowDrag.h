#pragma once

#include <wx/gdicmn.h>

class wxMouseEvent;
class wxWindow;

// Where a dragged window may go: anywhere, or only where all of it stays on the screen.
enum DragBounds { DRAG_ANYWHERE, DRAG_WITHIN_SCREEN };

// The program's own drag of a window by a part of it (a title bar, or the window itself):
// the window moves by the pointer's way since the press. Every step stores the window's
// position under its window name followed by "/pos.x" and "/pos.y"; the end of the drag
// puts it on disk.
class WindowDrag {
  public:
    // `part` is what the user presses, and holds the pointer while the drag lasts.
    WindowDrag(wxWindow* part, wxWindow* window, DragBounds bounds);

    // The press on the part: takes the pointer and notes where the press was.
    void Start(const wxMouseEvent& press);
    // A pointer motion: while the drag lasts, one step of it.
    void Follow(const wxMouseEvent& motion);
    // The release: gives the pointer back.
    void Finish();
    // The pointer taken away by someone else: the window stays where the last step put it.
    void CutShort();

    // The pointer's position on the screen minus the window's position, at the press.
    wxPoint dragOffset;

  private:
    wxWindow* part;
    wxWindow* window;
    DragBounds bounds;
};
