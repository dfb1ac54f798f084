#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "ui/Ids.h"
#include "ui/WindowDrag.h"

class wxBitmapButton;

constexpr int TITLE_BAR_HEIGHT = 18;

// Which buttons a title bar has.
constexpr long TITLE_BUTTON_CLOSE = 0x08;
constexpr long TITLE_BUTTON_SHOW_BAR = 0x10;
constexpr long TITLE_BUTTON_MINIMIZE = 0x20;
constexpr long TITLE_BUTTON_OPTIONS = 0x40;
constexpr long TITLE_BUTTON_LOGO = 0x80;
// The main window's: logo, options, show the bar, close.
constexpr long MAIN_TITLE_BUTTONS =
    TITLE_BUTTON_LOGO | TITLE_BUTTON_OPTIONS | TITLE_BUTTON_SHOW_BAR | TITLE_BUTTON_CLOSE;

constexpr int ID_TITLE_SHOW_BAR = 8014;
constexpr int ID_TITLE_LOGO = 8015;
constexpr int ID_TITLE_MINIMIZE = 8016;
constexpr int ID_TITLE_OPTIONS = 8017;

// The strip that takes the place of the main window's system caption: the logo (back to the
// start channel's headlines) at the left, a stretched strip, an ornament and small image
// buttons at the right (options, show the ticker bar, minimise, close). Dragging the strip
// moves the window and stores its position.
class MainTitleBar : public wxPanel {
  public:
    // `buttons` is a combination of the TITLE_BUTTON_ values.
    MainTitleBar(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                 long style, const wxString& name, long buttons);

    // Where the stretched strip and the ornament are drawn, in the bar's coordinates.
    wxRect StripRect() const;
    wxRect OrnamentRect() const;

    long buttonBits;
    // Moves the main window anywhere, partly off the screen too.
    WindowDrag drag;
    int buttonCount = 0;
    wxBitmapButton* logoButton = nullptr;
    wxBitmapButton* optionsButton = nullptr;
    wxBitmapButton* showBarButton = nullptr;
    wxBitmapButton* minimizeButton = nullptr;
    wxBitmapButton* closeButton = nullptr;
    wxBitmap logoBitmap;
    wxBitmap optionsBitmap;
    wxBitmap showBarBitmap;
    wxBitmap minimizeBitmap;
    wxBitmap closeBitmap;
    wxBitmap stripBitmap;
    wxBitmap ornamentBitmap;

  private:
    wxBitmapButton* AddButton(wxWindowID id, const wxBitmap& bitmap, const char* tooltip);
    void PlaceButtons();
    // Rescales the strip, from its current picture, to the free width.
    void FitStrip();

    void OnCloseButton(wxCommandEvent& event);
    void OnShowBar(wxCommandEvent& event);
    void OnLogo(wxCommandEvent& event);
    void OnMinimize(wxCommandEvent& event);
    void OnOptions(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
};
