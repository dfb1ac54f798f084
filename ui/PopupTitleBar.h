#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "ui/WindowDrag.h"

class wxBitmapButton;

// The pop-up notice's caption: the logo, a close button right beside it that hides the
// notice, and a drag area that moves the notice within the screen.
class PopupTitleBar : public wxPanel {
  public:
    PopupTitleBar(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                  long style, const wxString& name);

    // Moves the notice within the screen.
    WindowDrag drag;
    wxBitmapButton* closeButton = nullptr;
    wxBitmap logoBitmap;
    wxBitmap closeBitmap;

  private:
    void OnCloseButton(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
};
