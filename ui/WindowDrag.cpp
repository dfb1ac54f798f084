#include "ui/WindowDrag.h"

#include <string>

#include <wx/event.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "platform/gui/WindowPlacement.h"

WindowDrag::WindowDrag(wxWindow* part, wxWindow* window, DragBounds bounds)
    : part(part), window(window), bounds(bounds) {}

void WindowDrag::Start(const wxMouseEvent& press) {
    if (!part->HasCapture()) {
        part->CaptureMouse();
    }
    // Where the press was, not where the pointer is now: a press handled late (a busy
    // machine) would otherwise take the pointer's way since then off the whole drag.
    dragOffset = part->ClientToScreen(press.GetPosition()) - window->GetPosition();
}

void WindowDrag::Follow(const wxMouseEvent& motion) {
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

void WindowDrag::Finish() {
    if (part->HasCapture()) {
        part->ReleaseMouse();
        CommitConfig();
    }
}

void WindowDrag::CutShort() {
    // Every step is already applied and stored; the user's position is kept on disk as at
    // a release.
    CommitConfig();
}
