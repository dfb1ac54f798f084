/*
 * Builds the borderless main window. It loads the footer pictures, binds its handlers and shows
 * itself, then makes two white panels that each hold a browser pane owned by this frame, plus the
 * title bar, the minimum size and the resize grips. Size changes are handled only after all of
 * these exist. A screen watch refits the window whenever the screen changes. Geometry writes skip
 * values already stored and leave the disk write to a delayed commit. The destructor detaches the
 * panes and clears the application's pointer to this frame.
 */
#include "ui/MainFrame.h"

#include <wx/panel.h>

#include "app/AppConfig.h"
#include "platform/gui/ScreenChanges.h"
#include "platform/gui/TaskBar.h"
#include "platform/gui/WindowFrame.h"
#include "platform/gui/WindowMapping.h"
#include "platform/gui/WindowPlacement.h"
#include "platform/gui/Workspaces.h"
#include "ui/BrolavekApp.h"
#include "ui/DataFiles.h"
#include "ui/MainTitleBar.h"
#include "ui/ResizeGrip.h"

namespace {

const wxColour kWhite(255, 255, 255);
const wxColour kEdgeGripColour(149, 137, 137);

wxPanel* WhitePanel(wxWindow* parent) {
    auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxNO_BORDER);
    panel->SetBackgroundColour(kWhite);
    return panel;
}

}  // namespace

MainFrame::MainFrame(const wxString& title, const wxPoint& position, const wxSize& size, long style,
                     const wxString& name, MainFrame** slot, wxWindowID id)
    : wxFrame(nullptr, id, title, position, size, style, name), appSlot(slot) {
    footerLeftBitmap = LoadDataBitmap("pow_gtlo.gif");
    footerFillSource = LoadDataBitmap("pow_tlo1.gif");
    // The fill picture starts as loaded; the source is kept so that each later stretch starts from
    // the original.
    footerFillBitmap = footerFillSource;

    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
    Bind(wxEVT_MOVE, &MainFrame::OnMove, this);
    Bind(wxEVT_PAINT, &MainFrame::OnPaint, this);
    // Its place is stored and its drags start from it: the toolkit must know it.
    KeepPositionTrue(this);
    SizeWithoutFrame(this);

    Show();

    topPanel = WhitePanel(this);
    bottomPanel = WhitePanel(this);
    const wxSize client = GetClientSize();
    // Both panes start 5 pixels in from their panel's left, at the full client size, until the
    // frame is laid out.
    topPane = new BrowserPane(topPanel, this, wxPoint(5, 0), client, wxCLIP_CHILDREN | wxNO_BORDER);
    bottomPane =
        new BrowserPane(bottomPanel, this, wxPoint(5, 0), client, wxCLIP_CHILDREN | wxNO_BORDER);

    titleBar = new MainTitleBar(this, wxID_ANY, wxPoint(0, 0), wxSize(client.x, TITLE_BAR_HEIGHT),
                                wxTAB_TRAVERSAL, "belka", MAIN_TITLE_BUTTONS);
    // The minimum size must come before the grips, which are made with minWidth and minHeight.
    UpdateMinimumSize();
    CreateGrips();
    // Its creator lays the window out; from then on every size change does.
    Bind(wxEVT_SIZE, &MainFrame::OnSize, this);
    screenWatch = std::make_unique<ScreenWatch>([this] { FollowScreen(); });
}

MainFrame::~MainFrame() {
    // The panes go after the frame's own parts: they must not call back into them.
    for (BrowserPane* pane : {topPane, bottomPane, sourcesPane}) {
        if (pane != nullptr) {
            // With no owner, a pane's later callbacks reach no part of this frame.
            pane->SetOwner(nullptr);
        }
    }
    // The slot is cleared only while it still points here, so a frame stored there since then
    // stays.
    if (appSlot != nullptr && *appSlot == this) {
        *appSlot = nullptr;
    }
}

void MainFrame::CreateGrips() {
    const wxSize size = GetSize();
    const int w = size.x;
    const int h = size.y;
    // Each edge grip is one pixel thick along a whole side, in the edge colour, with a cursor from
    // the data folder or the stock fallback.
    auto edge = [&](const wxPoint& at, const wxSize& extent, int kind, const char* cursorFile,
                    wxStockCursor fallback) {
        auto* grip = new ResizeGrip(this, wxID_ANY, at, extent, 0, "panel", false, minWidth,
                                    minHeight, kind);
        grip->SetBackgroundColour(kEdgeGripColour);
        grip->SetCursor(LoadDataCursor(cursorFile, fallback));
        return grip;
    };
    leftGrip = edge(wxPoint(0, 0), wxSize(1, h), GRIP_LEFT_RIGHT, "size3_r.cur", wxCURSOR_SIZEWE);
    // In a 400 by 300 frame, the right grip sits at x 399 and the bottom grip at y 299.
    rightGrip =
        edge(wxPoint(w - 1, 0), wxSize(1, h), GRIP_LEFT_RIGHT, "size3_r.cur", wxCURSOR_SIZEWE);
    topGrip = edge(wxPoint(0, 0), wxSize(w, 1), GRIP_TOP_BOTTOM, "size4_r.cur", wxCURSOR_SIZENS);
    bottomGrip =
        edge(wxPoint(0, h - 1), wxSize(w, 1), GRIP_TOP_BOTTOM, "size4_r.cur", wxCURSOR_SIZENS);
    // The corner grip is a white 9 by 9 square at (w-10, h-9), which is (390, 291) in a 400 by 300
    // frame.
    cornerGrip = new ResizeGrip(this, wxID_ANY, wxPoint(w - 10, h - 9), wxSize(9, 9), 0, "panel",
                                true, minWidth, minHeight, GRIP_CORNER);
    cornerGrip->SetBackgroundColour(kWhite);
}

PagePane* MainFrame::TopPane() {
    return topPane;
}

PagePane* MainFrame::BottomPane() {
    return bottomPane;
}

bool MainFrame::IsShownOnScreen() const {
    return wxFrame::IsShownOnScreen();
}

void MainFrame::ShowWindow() {
    // Un-minimising first brings back a window that HideToTray iconized for lack of a tray.
    Unminimise(this);
    Show();
    BringToUser(this);
}

void MainFrame::HideToTray() {
    if (BrolavekApp::TrayAvailable()) {
        Hide();
    } else {
        Iconize();
    }
}

void MainFrame::StoreGeometry(const char* xKey, const char* yKey, const wxPoint& value) {
    const std::string name = GetName().utf8_string();
    // Every layout comes here: a value already stored is not written again.
    if (HasEntry(name + xKey) && HasEntry(name + yKey) && ReadNumber(name + xKey, 0) == value.x &&
        ReadNumber(name + yKey, 0) == value.y) {
        return;
    }
    WriteNumber(name + xKey, value.x);
    WriteNumber(name + yKey, value.y);
    // Each write restarts the one-second delay, so a drag reaches the disk once, after it stops.
    geometryCommit.Noted();
}

void MainFrame::FollowScreen() {
    // A screen change that arrives while the frame is being destroyed is ignored.
    if (IsBeingDeleted()) {
        return;
    }
    const wxRect now = GetRect();
    const wxRect kept =
        FittedToScreen(now.x, now.y, now.width, now.height, wxSize(minWidth, minHeight));
    // Only a rectangle that the fitting changed moves the window, so a screen change that leaves
    // it fitting does nothing.
    if (kept != now) {
        PlaceWindow(this, kept);
    }
}
