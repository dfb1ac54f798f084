#include "ui/WindowDrag.h"

#include <string>
#include <utility>

#include <wx/event.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "platform/gui/WindowPlacement.h"

WindowDrag::WindowDrag(wxWindow* pressed, wxWindow* moved, DragBounds limits, BeforeStep beforeStep)
    : part(pressed), window(moved), bounds(limits), mayStep(std::move(beforeStep)) {
    part->Bind(wxEVT_LEFT_DOWN, &WindowDrag::Start, this);
    part->Bind(wxEVT_LEFT_DCLICK, &WindowDrag::Start, this);
    part->Bind(wxEVT_MOTION, &WindowDrag::Follow, this);
    part->Bind(wxEVT_LEFT_UP, &WindowDrag::Finish, this);
    part->Bind(wxEVT_MOUSE_CAPTURE_LOST, &WindowDrag::CutShort, this);
}

void WindowDrag::Start(wxMouseEvent& press) {
    if (!part->HasCapture()) {
        part->CaptureMouse();
    }
    // Where the press was, not where the pointer is now: a press handled late (a busy
    // machine) would otherwise take the pointer's way since then off the whole drag.
    dragOffset = part->ClientToScreen(press.GetPosition()) - window->GetPosition();
}

void WindowDrag::Follow(wxMouseEvent& motion) {
    if (mayStep && !mayStep(motion)) {
        return;
    }
    if (!motion.Dragging() || !motion.LeftIsDown() || !part->HasCapture()) {
        return;
    }
    // The pointer as the display has it now: the event's position was taken against
    // where the window stood then, which lags behind a window that moves under it.
    wxPoint to = wxGetMousePosition() - dragOffset;
    if (bounds == DRAG_WITHIN_SCREEN) {
        to = KeptOnScreen(to, window->GetSize());
    }
    if (!DragWindowTo(window, to)) {
        return;
    }
    const std::string name = window->GetName().utf8_string();
    WriteNumber(name + Key::PosX, window->GetPosition().x);
    WriteNumber(name + Key::PosY, window->GetPosition().y);
}

void WindowDrag::Finish(wxMouseEvent&) {
    if (part->HasCapture()) {
        part->ReleaseMouse();
        CommitConfig();
    }
}

void WindowDrag::CutShort(wxMouseCaptureLostEvent&) {
    // Every step is already applied and stored; the user's position is kept on disk as at
    // a release.
    CommitConfig();
}
