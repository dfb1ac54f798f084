#include "ui/TickerBar.h"

#include <algorithm>

#include <wx/accel.h>
#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/timer.h>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/ConfigKeys.h"
#include "app/TickerApp.h"
#include "platform/gui/ScreenChanges.h"
#include "platform/gui/WindowFrame.h"
#include "platform/gui/WindowMapping.h"
#include "platform/gui/WindowPlacement.h"
#include "platform/gui/Workspaces.h"
#include "ui/DataFiles.h"
#include "ui/Ids.h"
#include "ui/LinkLabel.h"
#include "ui/ResizeGrip.h"

// Construction, layout and painting of the bar. Stepping, input and docking live in the
// files named after them.

namespace {

constexpr int kBarHeight = 18;
// The rows the bar's drawn frame takes at its top and at its bottom.
constexpr int kFrameWidth = 1;
constexpr int kArrowStep = 17;
constexpr int kArrowY = 1;
constexpr int kWindowButtonY = 2;
constexpr int kGripWidth = 2;
const wxColour kFrameColour(149, 137, 137);

// The drawn size of an image; the size it is drawn at when the file could not be read, so
// the layout holds without it.
wxSize ImageSize(const wxBitmap& bitmap, const wxSize& drawnSize) {
    return bitmap.IsOk() ? bitmap.GetSize() : drawnSize;
}

// The arrow keys step like the arrow buttons; the space bar opens the headline's link.
wxAcceleratorTable BarKeys() {
    wxAcceleratorEntry keys[] = {
        wxAcceleratorEntry(wxACCEL_NORMAL, WXK_UP, ID_PREV_ITEM),
        wxAcceleratorEntry(wxACCEL_NORMAL, WXK_DOWN, ID_NEXT_ITEM),
        wxAcceleratorEntry(wxACCEL_NORMAL, WXK_LEFT, ID_PREV_CHANNEL),
        wxAcceleratorEntry(wxACCEL_NORMAL, WXK_RIGHT, ID_NEXT_CHANNEL),
        wxAcceleratorEntry(wxACCEL_NORMAL, WXK_SPACE, ID_BAR_OPEN_LINK),
    };
    return wxAcceleratorTable(WXSIZEOF(keys), keys);
}

}  // namespace

TickerBar* TickerBar::CreateHidden(TickerBar** appSlot) {
    const long width = ReadSetting(Key::SizeX, 450);
    const long y = ReadSetting(Key::PosY, 0);
    const long x = ReadSetting(Key::PosX, 200);
    const wxRect placed = FittedToScreen(x, y, width, kBarHeight, wxSize(MIN_WIDTH, kBarHeight));
    auto* bar = new TickerBar(nullptr, ID_TICKER_BAR, "Brolavek", placed.GetPosition(),
                              placed.GetSize(), FLOATING_STYLE, Key::TickerBarWindow, appSlot);
    if (appSlot != nullptr) {
        *appSlot = bar;
    }
    const wxIcon icon = LoadAppIcon();
    if (icon.IsOk()) {
        bar->SetIcon(icon);
    }
    // Like a panel, the bar is on every workspace, docked or floating.
    ShowOnEveryWorkspace(bar);
    bar->SetAcceleratorTable(BarKeys());
    bar->StartTicker(TICKER_INTERVAL_MS);
    return bar;
}

TickerBar::TickerBar(wxWindow* parent, wxWindowID id, const wxString& caption,
                     const wxPoint& position, const wxSize& size, long style, const wxString& name,
                     TickerBar** slot)
    : wxDialog(parent, id, caption, position, size, style, name), appSlot(slot) {
    SizeWithoutFrame(this);
    CreateControls();
    OnEveryMap(this, [this] { OnMapped(); });
    screenWatch = std::make_unique<ScreenWatch>([this] { FollowScreen(); });
}

TickerBar::~TickerBar() {
    // A bar destroyed without being closed must not leave its timer or the pointer behind.
    tickerTimer.reset();
    screenWatch.reset();
    if (appSlot != nullptr && *appSlot == this) {
        *appSlot = nullptr;
    }
}

void TickerBar::CreateControls() {
    const int width = GetClientSize().x;
    logoBitmap = LoadDataBitmap("logo.gif");

    const int room = width - 230;
    const int headlineWidth = room <= 360 ? 130 : room <= 399 ? room : 400;
    title = new LinkLabel(this, ID_LINK_LABEL, wxString::FromUTF8("  Trwa ściąganie wiadomości..."),
                          wxPoint(80, 2), wxSize(headlineWidth, kBarHeight - 2), wxST_NO_AUTORESIZE,
                          Key::HeadlineLabel);
    PlaceHeadline(80, headlineWidth);

    // Every button shows its bare image: a button face of this toolkit takes room for its
    // padding that a 17 x 16 button does not have, and would hide the image.
    const long bare = wxBU_EXACTFIT | wxBORDER_NONE;
    logoButton = new wxBitmapButton(this, ID_BAR_LOGO, logoBitmap, wxPoint(0, 0),
                                    wxSize(80, kBarHeight), bare);
    logoButton->SetToolTip(wxString::FromUTF8("Okno Główne"));

    prevItemBitmap = LoadDataBitmap("sl.gif");
    nextItemBitmap = LoadDataBitmap("sp.gif");
    prevChannelBitmap = LoadDataBitmap("fl.gif");
    nextChannelBitmap = LoadDataBitmap("fp.gif");
    mainBitmap = LoadDataBitmap("i_okno.gif");
    closeBitmap = LoadDataBitmap("i_zamknij.gif");
    stripBitmap = LoadDataBitmap("blk_pasek1.gif");
    optionsBitmap = LoadDataBitmap("i_opcje.gif");
    if (stripBitmap.IsOk()) {
        stripImage = stripBitmap.ConvertToImage();
    }

    const int x0 = title->GetPosition().x + title->GetSize().x;
    const wxSize arrow(kArrowStep, 16);
    auto arrowButton = [&](int id, const wxBitmap& bitmap, int x, const char* tip) {
        auto* button = new wxBitmapButton(this, id, bitmap, wxPoint(x, kArrowY), arrow, bare);
        button->SetToolTip(wxString::FromUTF8(tip));
        return button;
    };
    prevItemButton = arrowButton(ID_PREV_ITEM, prevItemBitmap, x0, "Poprzednia wiadomość ");
    nextItemButton =
        arrowButton(ID_NEXT_ITEM, nextItemBitmap, x0 + kArrowStep, "Następna wiadomość");
    prevChannelButton =
        arrowButton(ID_PREV_CHANNEL, prevChannelBitmap, x0 + 2 * kArrowStep, "Poprzedni kanał");
    nextChannelButton =
        arrowButton(ID_NEXT_CHANNEL, nextChannelBitmap, x0 + 3 * kArrowStep, "Następny kanał");

    const wxSize smallButton(15, 14);
    auto windowButton = [&](int id, const wxBitmap& bitmap, int x, const char* tip) {
        auto* button = new wxBitmapButton(this, id, bitmap, wxPoint(x, kWindowButtonY),
                                          ImageSize(bitmap, smallButton), bare);
        button->SetToolTip(wxString::FromUTF8(tip));
        return button;
    };
    mainButton = windowButton(ID_BAR_SHOW_MAIN, mainBitmap, width - 47, "Okno Główne");
    optionsButton = windowButton(
        ID_BAR_OPTIONS, optionsBitmap,
        mainButton->GetPosition().x - ImageSize(optionsBitmap, smallButton).x - 2, "Opcje");
    closeButton = windowButton(ID_BAR_CLOSE, closeBitmap, width - 17, "Zamknij");

    ScaleStrip();
    tickerTimer = std::make_unique<wxTimer>(this);

    grip = new ResizeGrip(this, wxID_ANY,
                          wxPoint(closeButton->GetPosition().x + closeButton->GetSize().x, 0),
                          wxSize(kGripWidth, kBarHeight), 0, "panel", false, MIN_WIDTH,
                          FLOATING_HEIGHT, GRIP_LEFT_RIGHT);
    grip->SetBackgroundColour(wxColour(214, 214, 214));
    grip->SetCursor(LoadDataCursor("size3_r.cur", wxCURSOR_SIZEWE));
    handCursor = LoadDataCursor("harrow.cur", wxCURSOR_HAND);

    const ChannelList& list = TickerApp::Get().channelList;
    ShowItem(list.tickerChannel, list.tickerItem);
}

void TickerBar::LayoutControls() {
    const int width = GetClientSize().x;
    const int logoWidth = ImageSize(logoBitmap, wxSize(80, kBarHeight)).x;
    const int headlineWidth =
        width - logoWidth - 4 * prevItemButton->GetSize().x - 4 * closeButton->GetSize().x - 16;
    PlaceHeadline(logoWidth, std::max(headlineWidth, 0));

    const int x0 = title->GetPosition().x + title->GetClientSize().x;
    wxBitmapButton* arrows[] = {prevItemButton, nextItemButton, prevChannelButton,
                                nextChannelButton};
    for (int i = 0; i < 4; ++i) {
        arrows[i]->Move(x0 + i * kArrowStep, kArrowY);
    }

    const int optionsWidth = ImageSize(optionsBitmap, wxSize(15, 14)).x;
    optionsButton->SetSize(width - optionsWidth - 36, kWindowButtonY, 15, 14);
    mainButton->SetSize(width - 34, kWindowButtonY, 15, 14);
    closeButton->SetSize(width - 17, kWindowButtonY, 15, 14);

    ScaleStrip();
    grip->SetSize(width - kGripWidth, 0, kGripWidth, kBarHeight);
}

void TickerBar::PlaceHeadline(int x, int width) {
    // The whole line of the font, every accent and ogonek included, in the bar's height:
    // centred within the frame where it fits there, else over the frame's lower row, and
    // over both rows only when it must.
    const int barHeight = GetClientSize().y;
    const int height = title->FitLineInto(barHeight);
    const int inside = barHeight - 2 * kFrameWidth;
    const int y = height <= inside                    ? kFrameWidth + (inside - height) / 2
                  : height <= barHeight - kFrameWidth ? kFrameWidth
                                                      : 0;
    title->SetSize(x, y, width, height);
}

void TickerBar::ScaleStrip() {
    const int stripWidth = GetClientSize().x - prevItemButton->GetPosition().x;
    if (stripImage.IsOk() && stripWidth > 0) {
        stripBitmap = wxBitmap(stripImage.Scale(stripWidth, kBarHeight));
    }
}

void TickerBar::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (stripBitmap.IsOk()) {
        dc.DrawBitmap(stripBitmap, prevItemButton->GetPosition().x, 0, true);
    }
    // The bar draws its own thin frame: a frame asked of the window manager may come as a
    // title bar taken out of the bar's height.
    dc.SetPen(wxPen(kFrameColour));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
    // The grip is drawn over the strip in this same pass, after its parent. Asking it to
    // repaint from here would invalidate the bar under it again and paint it for ever.
}

void TickerBar::OnMove(wxMoveEvent&) {}

void TickerBar::OnEnterWindow(wxMouseEvent&) {}

long TickerBar::ReadSetting(const char* suffix, long fallback) {
    return ReadNumber(std::string(Key::TickerBarWindow) + suffix, fallback);
}

void TickerBar::WriteSetting(const char* suffix, long value) {
    WriteNumber(std::string(Key::TickerBarWindow) + suffix, value);
}

bool TickerBar::IsTickerRunning() const {
    return tickerTimer != nullptr && tickerTimer->IsRunning();
}

int TickerBar::TickerPeriod() const {
    return tickerTimer != nullptr ? tickerTimer->GetInterval() : 0;
}

// Every handler of the bar, whichever file defines it.
// clang-format off
wxBEGIN_EVENT_TABLE(TickerBar, wxDialog)
    EVT_MENU_RANGE(ID_NEXT_ITEM, ID_PREV_CHANNEL, TickerBar::OnNavigate)
    EVT_BUTTON(ID_NEXT_ITEM, TickerBar::OnNavigate)
    EVT_BUTTON(ID_NEXT_CHANNEL, TickerBar::OnNavigate)
    EVT_BUTTON(ID_PREV_ITEM, TickerBar::OnNavigate)
    EVT_BUTTON(ID_PREV_CHANNEL, TickerBar::OnNavigate)
    EVT_BUTTON(ID_BAR_OPTIONS, TickerBar::OnOptions)
    EVT_BUTTON(ID_BAR_SHOW_MAIN, TickerBar::OnShowMain)
    EVT_BUTTON(ID_BAR_LOGO, TickerBar::OnShowMain)
    EVT_BUTTON(ID_BAR_CLOSE, TickerBar::OnCloseButton)
    EVT_CLOSE(TickerBar::OnClose)
    EVT_MENU(ID_BAR_OPEN_LINK, TickerBar::OnOpenLink)
    EVT_ENTER_WINDOW(TickerBar::OnEnterWindow)
    EVT_LEAVE_WINDOW(TickerBar::OnLeaveWindow)
    EVT_TIMER(wxID_ANY, TickerBar::OnTimer)
    EVT_SIZE(TickerBar::OnSize)
    EVT_MOVE(TickerBar::OnMove)
    EVT_PAINT(TickerBar::OnPaint)
wxEND_EVENT_TABLE()
    // clang-format on
