/*
 * A title bar panel for the main window that draws a stretched strip and a fixed ornament, with an
 * optional logo button at the left and up to four small picture buttons at the right end. The
 * buttons argument picks which controls exist. Size changes place the buttons again and rescale
 * the strip. The buttons reach the main window and the ticker bar through the application object:
 * they hide to the tray, switch to the ticker bar, return to the start channel or open the
 * settings view.
 */
#include "ui/MainTitleBar.h"

#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/image.h>

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "ui/BrolavekApp.h"
#include "ui/DataFiles.h"

namespace {

const wxColour kBackground(241, 241, 241);
// Each right-hand button takes 15 pixels plus a 2-pixel gap, so the k-th button from the right
// starts at width - 17k.
constexpr int kButtonStep = 17;
constexpr int kButtonTop = 2;
const wxSize kButtonSize(15, 14);
constexpr int kLogoWidth = 80;
constexpr int kOrnamentWidth = 77;

wxBitmap Scaled(const wxBitmap& bitmap, int width, int height) {
    if (!bitmap.IsOk() || width <= 0 || height <= 0) {
        return bitmap;
    }
    return wxBitmap(bitmap.ConvertToImage().Scale(width, height, wxIMAGE_QUALITY_NORMAL));
}

}  // namespace

// Buttons are made in the same order in which PlaceButtons walks them, close first, so both put
// each button in the same slot counted from the right edge.
MainTitleBar::MainTitleBar(wxWindow* parent, wxWindowID id, const wxPoint& position,
                           const wxSize& size, long style, const wxString& name, long buttons)
    : wxPanel(parent, id, position, size, style, name),
      buttonBits(buttons),
      drag(this, parent, DRAG_ANYWHERE) {
    SetBackgroundColour(kBackground);
    logoBitmap = LoadDataBitmap("logo.gif");
    optionsBitmap = LoadDataBitmap("i_opcje.gif");
    showBarBitmap = LoadDataBitmap("i_pasek.gif");
    closeBitmap = LoadDataBitmap("i_zamknij.gif");
    minimizeBitmap = LoadDataBitmap("i_tray.gif");
    stripBitmap = LoadDataBitmap("blk_pasek1.gif");
    ornamentBitmap = LoadDataBitmap("blktlo.gif");

    if (buttonBits & TITLE_BUTTON_CLOSE) {
        closeButton = AddButton(ID_TITLE_CLOSE, closeBitmap, "zamknij okno");
    }
    if (buttonBits & TITLE_BUTTON_SHOW_BAR) {
        showBarButton = AddButton(ID_TITLE_SHOW_BAR, showBarBitmap, "pokaż pasek");
    }
    if (buttonBits & TITLE_BUTTON_MINIMIZE) {
        minimizeButton = AddButton(ID_TITLE_MINIMIZE, minimizeBitmap, "Minimalizuj Brolavka");
    }
    if (buttonBits & TITLE_BUTTON_OPTIONS) {
        optionsButton = AddButton(ID_TITLE_OPTIONS, optionsBitmap, "opcje");
    }
    if (buttonBits & TITLE_BUTTON_LOGO) {
        logoButton =
            new wxBitmapButton(this, ID_TITLE_LOGO, logoBitmap, wxPoint(0, 0),
                               wxSize(kLogoWidth, TITLE_BAR_HEIGHT), wxBU_EXACTFIT | wxBORDER_NONE);
    }
    // The ornament is scaled once to its fixed size. The strip is fitted only after the buttons
    // exist, because its width depends on buttonCount.
    ornamentBitmap = Scaled(ornamentBitmap, kOrnamentWidth, TITLE_BAR_HEIGHT);
    FitStrip();

    Bind(wxEVT_BUTTON, &MainTitleBar::OnCloseButton, this, ID_TITLE_CLOSE);
    Bind(wxEVT_BUTTON, &MainTitleBar::OnShowBar, this, ID_TITLE_SHOW_BAR);
    Bind(wxEVT_BUTTON, &MainTitleBar::OnLogo, this, ID_TITLE_LOGO);
    Bind(wxEVT_BUTTON, &MainTitleBar::OnMinimize, this, ID_TITLE_MINIMIZE);
    Bind(wxEVT_BUTTON, &MainTitleBar::OnOptions, this, ID_TITLE_OPTIONS);
    Bind(wxEVT_PAINT, &MainTitleBar::OnPaint, this);
    Bind(wxEVT_SIZE, &MainTitleBar::OnSize, this);
}

wxBitmapButton* MainTitleBar::AddButton(wxWindowID id, const wxBitmap& bitmap,
                                        const char* tooltip) {
    ++buttonCount;
    // This uses the bar's size at construction; OnSize moves the button to the current width
    // later.
    const wxPoint at(GetSize().x - kButtonStep * buttonCount, kButtonTop);
    auto* button =
        new wxBitmapButton(this, id, bitmap, at, kButtonSize, wxBU_EXACTFIT | wxBORDER_NONE);
    button->SetToolTip(wxString::FromUTF8(tooltip));
    return button;
}

wxRect MainTitleBar::StripRect() const {
    const int x = logoButton != nullptr ? kLogoWidth : 0;
    // With a logo, four buttons and a width of 400, the strip starts at x 80 and is 400 - 68 - 77
    // - 80 = 175 wide. The ornament then sits at x 255.
    const int width = GetSize().x - kButtonStep * buttonCount - kOrnamentWidth - x;
    return wxRect(x, 0, width, TITLE_BAR_HEIGHT);
}

wxRect MainTitleBar::OrnamentRect() const {
    return wxRect(GetSize().x - kButtonStep * buttonCount - kOrnamentWidth, 0, kOrnamentWidth,
                  TITLE_BAR_HEIGHT);
}

void MainTitleBar::PlaceButtons() {
    const int width = GetSize().x;
    int k = 0;
    for (wxBitmapButton* button : {closeButton, showBarButton, minimizeButton, optionsButton}) {
        if (button != nullptr) {
            ++k;
            button->SetSize(width - kButtonStep * k, kButtonTop, kButtonSize.x, kButtonSize.y);
        }
    }
    if (logoButton != nullptr) {
        logoButton->SetSize(0, 0, kLogoWidth, TITLE_BAR_HEIGHT);
    }
}

// Each call rescales the bitmap already held, not the file as loaded, to the strip's current
// width.
void MainTitleBar::FitStrip() {
    // A bar too narrow for a strip keeps the picture it has and shows none.
    stripBitmap = Scaled(stripBitmap, StripRect().width, TITLE_BAR_HEIGHT);
}

void MainTitleBar::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxRect strip = StripRect();
    if (stripBitmap.IsOk() && strip.width > 0) {
        dc.DrawBitmap(stripBitmap, strip.x, strip.y, true);
    }
    if (ornamentBitmap.IsOk()) {
        const wxRect ornament = OrnamentRect();
        dc.DrawBitmap(ornamentBitmap, ornament.x, ornament.y, true);
    }
}

void MainTitleBar::OnSize(wxSizeEvent&) {
    PlaceButtons();
    FitStrip();
    Refresh();
}

void MainTitleBar::OnCloseButton(wxCommandEvent&) {
    // The program goes on in the tray; the window keeps its view.
    if (auto* main = dynamic_cast<MainFrame*>(GetParent())) {
        main->HideToTray();
    } else {
        GetParent()->Hide();
    }
}

void MainTitleBar::OnShowBar(wxCommandEvent&) {
    BrolavekApp& app = TheApp();
    ChannelList& list = app.channelList;
    // A built-in leading channel hands over to its partner, which has every headline.
    list.tickerChannel =
        list.IsBuiltinMain(list.selectedChannel) ? list.selectedChannel + 1 : list.selectedChannel;
    list.tickerItem = 0;
    // The main window is hidden only when the bar reports that it was shown, so a failed switch
    // leaves the news in view.
    if (app.ShowTickerBarAt(list.tickerChannel, list.tickerItem)) {
        app.ShowMainFrame()->Hide();
    }
}

void MainTitleBar::OnLogo(wxCommandEvent&) {
    BrolavekApp& app = TheApp();
    ChannelList& list = app.channelList;
    const long start = ReadNumber(Key::StartChannel, START_BOTH);
    // Only START_NEWS and START_BOTH select channel 1; any other stored value, including an
    // unknown one, selects channel 3.
    list.selectedChannel = start == START_NEWS || start == START_BOTH ? 1 : 3;
    MainFrame* main = app.ShowMainFrame();
    list.BuildTopPage(main->TopPane(), true, false);
    list.BuildBottomPage(main->BottomPane(), true, true, false);
    // The tray icon is updated only when the fresh-news flag was set, since clearing it is what
    // changes the icon's state.
    if (list.freshNews) {
        list.freshNews = false;
        app.UpdateTrayIcon();
    }
}

void MainTitleBar::OnMinimize(wxCommandEvent&) {
    TheApp().ShowMainFrame()->HideToTray();
}

void MainTitleBar::OnOptions(wxCommandEvent&) {
    TheApp().ShowMainFrameSettings()->Show();
}
