#pragma once

#include <functional>

#include <wx/gdicmn.h>

class wxMouseCaptureLostEvent;
class wxMouseEvent;
class wxWindow;

// Where a dragged window may go: anywhere, or only where all of it stays on the screen.
enum DragBounds { DRAG_ANYWHERE, DRAG_WITHIN_SCREEN };

// The program's own drag of a window by a part of it (a title bar, or the window itself):
// the window moves by the pointer's way since the press. Every step stores the window's
// position under its window name followed by "/pos.x" and "/pos.y"; the end of the drag
// puts it on disk.
//
// It handles the part's pointer events itself: a press (a quick second press comes as a
// double click, and starts a drag all the same) takes the pointer, each motion is a step,
// the release or the pointer taken away by someone else ends the drag. It lives as long as
// the part and is neither copied nor moved.
class WindowDrag {
  public:
    // Runs at every motion over the part, before the step; the window moves only while it
    // says true.
    using BeforeStep = std::function<bool(const wxMouseEvent& motion)>;

    // `pressed` is what the user presses, and holds the pointer while the drag lasts;
    // `moved` is the window that moves.
    WindowDrag(wxWindow* pressed, wxWindow* moved, DragBounds limits,
               BeforeStep beforeStep = nullptr);
    WindowDrag(const WindowDrag&) = delete;
    WindowDrag& operator=(const WindowDrag&) = delete;

  private:
    // Takes the pointer and notes where the press was.
    void Start(wxMouseEvent& press);
    // While the drag lasts, one step of it.
    void Follow(wxMouseEvent& motion);
    // Gives the pointer back.
    void Finish(wxMouseEvent& release);
    // The window stays where the last step put it.
    void CutShort(wxMouseCaptureLostEvent& lost);

    wxWindow* part;
    wxWindow* window;
    DragBounds bounds;
    BeforeStep mayStep;
    // The pointer's position on the screen minus the window's position, at the press.
    wxPoint dragOffset;
};
