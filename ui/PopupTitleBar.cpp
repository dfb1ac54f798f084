/*
 * Builds the notice's caption panel on a white background, with the logo painted at its top left
 * corner. The close button sits just right of the logo's width, or at 0 when the logo failed to
 * load. A click on it hides the parent window rather than closing it. The drag member, made in the
 * initializer list, moves the parent within the screen.
 */
#include "ui/PopupTitleBar.h"

#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>

#include "ui/DataFiles.h"
#include "ui/Ids.h"

namespace {

constexpr int CLOSE_BUTTON_WIDTH = 19;
constexpr int CLOSE_BUTTON_HEIGHT = 21;

}  // namespace

PopupTitleBar::PopupTitleBar(wxWindow* parent, wxWindowID id, const wxPoint& position,
                             const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, position, size, style, name), drag(this, parent, DRAG_WITHIN_SCREEN) {
    Bind(wxEVT_BUTTON, &PopupTitleBar::OnCloseButton, this, ID_TITLE_CLOSE);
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
    // Hide, not Close: the notice's close handler would destroy the frame and clear the
    // application's pointer to it, while a hidden notice can be shown again.
    GetParent()->Hide();
}

void PopupTitleBar::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (logoBitmap.IsOk()) {
        dc.DrawBitmap(logoBitmap, 0, 0, true);
    }
}
