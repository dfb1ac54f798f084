#include "ui/PopupTitleBar.h"

#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "platform/gui/WindowPlacement.h"
#include "ui/DataFiles.h"
#include "ui/Ids.h"

namespace {

constexpr int CLOSE_BUTTON_WIDTH = 19;
constexpr int CLOSE_BUTTON_HEIGHT = 21;

}  // namespace

PopupTitleBar::PopupTitleBar(wxWindow* parent, wxWindowID id, const wxPoint& position,
                             const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, position, size, style, name) {
    Bind(wxEVT_BUTTON, &PopupTitleBar::OnCloseButton, this, ID_TITLE_CLOSE);
    Bind(wxEVT_LEFT_DOWN, &PopupTitleBar::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &PopupTitleBar::OnLeftUp, this);
    Bind(wxEVT_MOTION, &PopupTitleBar::OnMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &PopupTitleBar::OnCaptureLost, this);
    Bind(wxEVT_PAINT, &PopupTitleBar::OnPaint, this);
    SetBackgroundColour(*wxWHITE);
    logoBitmap = LoadDataBitmap("powlogo.gif");
    closeBitmap = LoadDataBitmap("powzamknij.gif");
    // Only the picture shows, no button face.
    closeButton = new wxBitmapButton(this, ID_TITLE_CLOSE, closeBitmap,
                                     wxPoint(logoBitmap.IsOk() ? logoBitmap.GetWidth() : 0, 0),
                                     wxSize(CLOSE_BUTTON_WIDTH, CLOSE_BUTTON_HEIGHT),
                                     wxBU_EXACTFIT | wxBORDER_NONE);
    closeButton->SetBackgroundColour(*wxWHITE);
    closeButton->SetToolTip("zamknij okno");
}

void PopupTitleBar::OnCloseButton(wxCommandEvent&) {
    GetParent()->Hide();
}

void PopupTitleBar::OnLeftDown(wxMouseEvent& event) {
    CaptureMouse();
    dragOffset = ClientToScreen(event.GetPosition()) - GetParent()->GetPosition();
}

void PopupTitleBar::OnLeftUp(wxMouseEvent&) {
    if (HasCapture()) {
        ReleaseMouse();
        CommitConfig();
    }
}

void PopupTitleBar::OnCaptureLost(wxMouseCaptureLostEvent&) {
    CommitConfig();
}

void PopupTitleBar::OnMotion(wxMouseEvent& event) {
    if (!HasCapture() || !event.LeftIsDown()) {
        return;
    }
    wxWindow* parent = GetParent();
    const wxPoint to =
        KeptOnScreen(ClientToScreen(event.GetPosition()) - dragOffset, parent->GetSize());
    if (DragWindowTo(parent, to) && AppConfig != nullptr) {
        const std::string name = parent->GetName().utf8_string();
        WriteNumber(name + Key::PosX, parent->GetPosition().x);
        WriteNumber(name + Key::PosY, parent->GetPosition().y);
    }
}

void PopupTitleBar::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (logoBitmap.IsOk()) {
        dc.DrawBitmap(logoBitmap, 0, 0, true);
    }
}
