// Where the main window's children lie, its minimum size, and the storing of its size and
// position.

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/panel.h>

#include "app/AppValues.h"
#include "app/ConfigKeys.h"
#include "app/TickerApp.h"
#include "platform/gui/DisplayBackend.h"
#include "ui/MainFrame.h"
#include "ui/MainTitleBar.h"
#include "ui/ResizeGrip.h"

namespace {

constexpr int kMinWidth = 310;
// Below the banner: room for the headlines.
constexpr int kHeadlinesMinHeight = 350;
// The strip of the channel tabs above the banner.
constexpr int kTabsHeight = 26;
// Left free at the bottom for the corner grip.
constexpr int kBottomMargin = 10;
// Hides the browser's own border under the panel's edge.
constexpr int kPaneOverlap = 2;

int WidthOf(const wxBitmap& bitmap) {
    return bitmap.IsOk() ? bitmap.GetWidth() : 0;
}

int HeightOf(const wxBitmap& bitmap) {
    return bitmap.IsOk() ? bitmap.GetHeight() : 0;
}

// A pane fills its panel and overlaps it on every side.
void FillPanel(wxWindow* pane, const wxWindow* panel) {
    const wxSize size = panel->GetSize();
    pane->SetSize(-kPaneOverlap, -kPaneOverlap, size.x + 2 * kPaneOverlap,
                  size.y + 2 * kPaneOverlap);
}

}  // namespace

void MainFrame::UpdateMinimumSize() {
    const int titleHeight = titleBar != nullptr ? TITLE_BAR_HEIGHT : 0;
    minWidth = kMinWidth;
    // The banner announces its own height: the minimum follows it.
    minHeight = titleHeight + TickerApp::Get().channelList.bannerHeight + kHeadlinesMinHeight;
}

void MainFrame::ResizeAndLayout(const wxSize& size) {
    SetSize(size);
    LayoutChildren();
}

void MainFrame::LayoutChildren() {
    UpdateMinimumSize();
    wxSize frame = GetSize();
    if (frame.x < minWidth || frame.y < minHeight) {
        ResizeAndLayout(wxSize(std::max(frame.x, minWidth), std::max(frame.y, minHeight)));
        frame = GetSize();
    }
    // The first layout after the window was made, and the one that enters the settings
    // view, store nothing.
    if (saveSize) {
        StoreGeometry(Key::SizeX, Key::SizeY, wxPoint(frame.x, frame.y));
    } else {
        saveSize = true;
    }
    PlaceGrips(frame);

    int y = 1;
    const int w = frame.x - 2;
    int h = frame.y - 1 - kBottomMargin;
    if (titleBar != nullptr) {
        titleBar->SetSize(1, 1, w, TITLE_BAR_HEIGHT);
        titleBar->Refresh();
        y += TITLE_BAR_HEIGHT;
        h -= TITLE_BAR_HEIGHT;
    }
    if (viewMode == VIEW_NEWS && bottomPane != nullptr) {
        const int b = TickerApp::Get().channelList.bannerHeight + kTabsHeight;
        h -= b;
        bottomPanel->SetSize(1, frame.y - b - kBottomMargin, w, b);
        FillPanel(bottomPane, bottomPanel);
    }
    if (viewMode == VIEW_SETTINGS && notebook != nullptr) {
        notebook->SetSize(1, y, w, h - HeightOf(footerLeftBitmap) + 9);
        FillSourcesPage();
        if (saveButton != nullptr) {
            saveButton->Move(5, frame.y - 15);
        }
        SetBackgroundColour(*wxWHITE);
    }
    if (viewMode == VIEW_NEWS && topPanel != nullptr) {
        topPanel->SetSize(1, y, w, h);
        if (topPane != nullptr) {
            FillPanel(topPane, topPanel);
        }
    }
}

// The panel of the channel-list pane fills the rest of its page; the pane overlaps it.
void MainFrame::FillSourcesPage() {
    if (sourcesPanePanel == nullptr || sourcesSettingsPage == nullptr) {
        return;
    }
    const wxPoint at = sourcesPanePanel->GetPosition();
    const wxSize page = sourcesSettingsPage->GetSize();
    // A page the toolkit has not placed yet keeps the panel as it is; the page's size
    // handler fills it once placed.
    if (page.x > at.x && page.y > at.y) {
        sourcesPanePanel->SetSize(at.x, at.y, page.x - at.x, page.y - at.y);
    }
    if (sourcesPane != nullptr) {
        const wxSize panel = sourcesPanePanel->GetSize();
        sourcesPane->SetSize(-kPaneOverlap, -kPaneOverlap, panel.x + kPaneOverlap,
                             panel.y + kPaneOverlap);
    }
}

void MainFrame::PlaceGrips(const wxSize& frame) {
    const int w = frame.x;
    const int h = frame.y;
    cornerGrip->SetSize(w - 10, h - 10, 9, 9);
    leftGrip->SetSize(0, 0, 1, h);
    rightGrip->SetSize(w - 1, 0, 1, h);
    topGrip->SetSize(0, 0, w, 1);
    bottomGrip->SetSize(0, h - 1, w, 1);
    for (ResizeGrip* grip : {cornerGrip, leftGrip, rightGrip, topGrip, bottomGrip}) {
        grip->minWidth = minWidth;
        grip->minHeight = minHeight;
    }
}

void MainFrame::OnSize(wxSizeEvent&) {
    LayoutChildren();
}

void MainFrame::OnMove(wxMoveEvent& event) {
    // Where the display keeps a window's place to itself, the position known here is only
    // what was asked for: it is not stored.
    if (DisplayPlacesWindows()) {
        StoreGeometry(Key::PosX, Key::PosY, GetPosition());
    }
    event.Skip();
}

void MainFrame::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    const wxPoint before = GetPosition();
    wxFrame::DoSetSize(x, y, width, height, sizeFlags);
    // This toolkit tells of a move only when the window system made it.
    if (GetPosition() != before) {
        wxMoveEvent moved(GetPosition(), GetId());
        moved.SetEventObject(this);
        HandleWindowEvent(moved);
    }
}

void MainFrame::OnPaint(wxPaintEvent& event) {
    if (viewMode == VIEW_SETTINGS) {
        PaintSettingsFooter();
    }
    event.Skip();
}

// The settings view's bottom strip: the left end, the fill stretched to the window's width,
// and the program's version.
void MainFrame::PaintSettingsFooter() {
    wxPaintDC dc(this);
    const wxSize frame = GetSize();
    const int stripHeight = HeightOf(footerLeftBitmap);
    const int left = WidthOf(footerLeftBitmap);
    if (stripHeight > 0) {
        dc.DrawBitmap(footerLeftBitmap, 0, frame.y - stripHeight, true);
        const int fillWidth = frame.x - left;
        if (footerFillSource.IsOk() && fillWidth > 0) {
            if (footerFillBitmap.GetWidth() != fillWidth ||
                footerFillBitmap.GetHeight() != stripHeight) {
                footerFillBitmap =
                    wxBitmap(footerFillSource.ConvertToImage().Scale(fillWidth, stripHeight));
            }
            dc.DrawBitmap(footerFillBitmap, left, frame.y - stripHeight, true);
        }
    }
    wxFont font = GetFont();
    font.SetPointSize(6);
    dc.SetFont(font);
    dc.DrawText(wxString("Brolavek ") + ProgramVersion, frame.x - 140, frame.y - 12);
}
